// The backends' riscv64 routine (platform/processor.h), in the LP64
// calling convention.
#include "platform/asm_symbols.h"

STAKECALC_ASSEMBLY_BEGIN

// ContinueWithFrame(instruction in a0, frame in a1).
//
// Its hand-over of the frame, in order, as tests/runtime/assembly_routines.sh
// reads it in a linked program:
// hand-over: ContinueWithFrame * ^mv s0,a1$
// hand-over: ContinueWithFrame * ^jr a0$
STAKECALC_ROUTINE(ContinueWithFrame)
  mv s0, a1
  jr a0
STAKECALC_ROUTINE_END(ContinueWithFrame)

STAKECALC_ASSEMBLY_END
