// The backends' mips64el routine (platform/processor.h), in the n64
// calling convention.
#include "platform/asm_symbols.h"

STAKECALC_ASSEMBLY_BEGIN
  .set noreorder

// ContinueWithFrame(instruction in a0, frame in a1): the frame is the
// record the trap resumption starts its walk at (runtime/processor_mips64.h);
// t9 holds the address jumped to, as position-independent code expects.
//
// Its hand-over of the frame, in order, as tests/runtime/assembly_routines.sh
// reads it in a linked program:
// hand-over: ContinueWithFrame * ^move t9,a0$
// hand-over: ContinueWithFrame * ^move s8,a1$
// hand-over: ContinueWithFrame * ^jr t9$
STAKECALC_ROUTINE(ContinueWithFrame)
  move $25, $4
  move $30, $5
  jr $25
  nop
STAKECALC_ROUTINE_END(ContinueWithFrame)

  .set reorder
STAKECALC_ASSEMBLY_END
