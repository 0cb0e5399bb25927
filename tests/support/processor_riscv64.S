// The suites' riscv64 routines in assembly (LP64; what each does:
// tests/support/processor_x86.S).  The frame pointer lies 16 bytes above
// the record.
#include "platform/asm_symbols.h"

STAKECALC_ASSEMBLY_BEGIN

STAKECALC_ROUTINE(CheckIoFromFrame)
  addi sp, sp, -16
  sd ra, 8(sp)
  sd s0, 0(sp)
  addi s0, a0, 16
  call STAKECALC_SYMBOL(CheckIo)
  .globl STAKECALC_SYMBOL(CheckIoFromFrameReturn)
STAKECALC_SYMBOL(CheckIoFromFrameReturn):
  ld ra, 8(sp)
  ld s0, 0(sp)
  addi sp, sp, 16
  ret
STAKECALC_ROUTINE_END(CheckIoFromFrame)

STAKECALC_ROUTINE(EnterTrapResume)
  addi s0, a0, 16
  tail STAKECALC_SYMBOL(TrapResume)
STAKECALC_ROUTINE_END(EnterTrapResume)

STAKECALC_ROUTINE(FaultWithoutFramePointer)
  li s0, 0
  unimp
STAKECALC_ROUTINE_END(FaultWithoutFramePointer)

STAKECALC_ROUTINE(StackPointerAtEntry)
  mv a0, sp
  ret
STAKECALC_ROUTINE_END(StackPointerAtEntry)

// 8 bytes off the 16 of a call.
STAKECALC_ROUTINE(CallOffStackAlignment)
  addi sp, sp, -16
  sd ra, 8(sp)
  addi sp, sp, -8
  jalr a0
  addi sp, sp, 8
  ld ra, 8(sp)
  addi sp, sp, 16
  ret
STAKECALC_ROUTINE_END(CallOffStackAlignment)

STAKECALC_ROUTINE(FaultOffStackAlignment)
  addi sp, sp, -8
  unimp
STAKECALC_ROUTINE_END(FaultOffStackAlignment)

STAKECALC_ASSEMBLY_END
