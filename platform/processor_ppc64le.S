// The backends' ppc64el routine (platform/processor.h), in the ELFv2
// calling convention.
#include "platform/asm_symbols.h"

STAKECALC_ASSEMBLY_BEGIN

// ContinueWithFrame(instruction in r3, frame in r4).
//
// Its hand-over of the frame, in order, as tests/runtime/assembly_routines.sh
// reads it in a linked program:
// hand-over: ContinueWithFrame * ^mr r31,r4$
// hand-over: ContinueWithFrame * ^mtctr r3$
// hand-over: ContinueWithFrame * ^bctr$
STAKECALC_ROUTINE(ContinueWithFrame)
  mr 31, 4
  mtctr 3
  bctr
STAKECALC_ROUTINE_END(ContinueWithFrame)

STAKECALC_ASSEMBLY_END
