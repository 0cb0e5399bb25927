// The backends' 32-bit ARM routine (platform/processor.h), in the AAPCS
// calling convention, as ARM code.
#include "platform/asm_symbols.h"

STAKECALC_ASSEMBLY_BEGIN
  .arm

// ContinueWithFrame(instruction in r0, frame in r1).  bx to an ARM
// routine's address (bit 0 clear) goes on in ARM state.
//
// Its hand-over of the frame, in order, as tests/runtime/assembly_routines.sh
// reads it in a linked program:
// hand-over: ContinueWithFrame * ^mov fp, r1$
// hand-over: ContinueWithFrame * ^bx r0$
STAKECALC_ROUTINE(ContinueWithFrame)
  mov fp, r1
  bx r0
STAKECALC_ROUTINE_END(ContinueWithFrame)

STAKECALC_ASSEMBLY_END
