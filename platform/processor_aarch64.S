// The backends' aarch64 routine (platform/processor.h), in the AAPCS64
// calling convention.
#include "platform/asm_symbols.h"

STAKECALC_ASSEMBLY_BEGIN

// ContinueWithFrame(instruction in x0, frame in x1).
STAKECALC_ROUTINE(ContinueWithFrame)
  mov x29, x1
  br x0
STAKECALC_ROUTINE_END(ContinueWithFrame)

STAKECALC_ASSEMBLY_END
