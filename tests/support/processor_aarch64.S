// The suites' aarch64 routines in assembly (AAPCS64; what each does:
// tests/support/processor_x86.S).  No routine sets the stack pointer off
// its alignment: the processor faults at the first use of such a one.
#include "platform/asm_symbols.h"

STAKECALC_ASSEMBLY_BEGIN

STAKECALC_ROUTINE(CheckIoFromFrame)
  stp x29, x30, [sp, -16]!
  mov x29, x0
  bl STAKECALC_SYMBOL(CheckIo)
  .globl STAKECALC_SYMBOL(CheckIoFromFrameReturn)
STAKECALC_SYMBOL(CheckIoFromFrameReturn):
  ldp x29, x30, [sp], 16
  ret
STAKECALC_ROUTINE_END(CheckIoFromFrame)

STAKECALC_ROUTINE(EnterTrapResume)
  mov x29, x0
  b STAKECALC_SYMBOL(TrapResume)
STAKECALC_ROUTINE_END(EnterTrapResume)

STAKECALC_ROUTINE(FaultWithoutFramePointer)
  mov x29, #0
  udf #0
STAKECALC_ROUTINE_END(FaultWithoutFramePointer)

STAKECALC_ROUTINE(StackPointerAtEntry)
  mov x0, sp
  ret
STAKECALC_ROUTINE_END(StackPointerAtEntry)

STAKECALC_ASSEMBLY_END
