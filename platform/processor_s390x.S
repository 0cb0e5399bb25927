// The backends' s390x routine (platform/processor.h), in the s390x ELF
// calling convention.
#include "platform/asm_symbols.h"

STAKECALC_ASSEMBLY_BEGIN

// ContinueWithFrame(instruction in r2, frame in r3).
//
// Its hand-over of the frame, in order, as tests/runtime/assembly_routines.sh
// reads it in a linked program:
// hand-over: ContinueWithFrame * ^lgr %r11,%r3$
// hand-over: ContinueWithFrame * ^br %r2$
STAKECALC_ROUTINE(ContinueWithFrame)
  lgr %r11, %r3
  br %r2
STAKECALC_ROUTINE_END(ContinueWithFrame)

STAKECALC_ASSEMBLY_END
