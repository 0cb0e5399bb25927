// The backends' aarch64 routine (platform/processor.h), in the AAPCS64
// calling convention.
#include "platform/asm_symbols.h"

STAKECALC_ASSEMBLY_BEGIN

// ContinueWithFrame(instruction in x0, frame in x1).
//
// Its hand-over of the frame, in order, as tests/runtime/assembly_routines.sh
// reads it in a linked program:
// hand-over: ContinueWithFrame * ^mov x29, x1$
// hand-over: ContinueWithFrame * ^br x0$
STAKECALC_ROUTINE(ContinueWithFrame)
  mov x29, x1
  br x0
STAKECALC_ROUTINE_END(ContinueWithFrame)

STAKECALC_ASSEMBLY_END
