// The suites' 32-bit ARM routines in assembly, armel and armhf alike
// (AAPCS, ARM code; what each does: tests/support/processor_x86.S).  fp
// lies 4 bytes above the record.
#include "platform/asm_symbols.h"

STAKECALC_ASSEMBLY_BEGIN
  .arm

STAKECALC_ROUTINE(CheckIoFromFrame)
  push {fp, lr}
  add fp, r0, #4
  bl STAKECALC_SYMBOL(CheckIo)
  .globl STAKECALC_SYMBOL(CheckIoFromFrameReturn)
STAKECALC_SYMBOL(CheckIoFromFrameReturn):
  pop {fp, pc}
STAKECALC_ROUTINE_END(CheckIoFromFrame)

STAKECALC_ROUTINE(EnterTrapResume)
  add fp, r0, #4
  b STAKECALC_SYMBOL(TrapResume)
STAKECALC_ROUTINE_END(EnterTrapResume)

STAKECALC_ROUTINE(FaultWithoutFramePointer)
  mov fp, #0
  .inst 0xe7f000f0
STAKECALC_ROUTINE_END(FaultWithoutFramePointer)

STAKECALC_ROUTINE(StackPointerAtEntry)
  mov r0, sp
  bx lr
STAKECALC_ROUTINE_END(StackPointerAtEntry)

// 4 bytes off the 8 of a call.
STAKECALC_ROUTINE(CallOffStackAlignment)
  push {fp, lr}
  sub sp, sp, #4
  blx r0
  add sp, sp, #4
  pop {fp, pc}
STAKECALC_ROUTINE_END(CallOffStackAlignment)

STAKECALC_ROUTINE(FaultOffStackAlignment)
  sub sp, sp, #4
  .inst 0xe7f000f0
STAKECALC_ROUTINE_END(FaultOffStackAlignment)

STAKECALC_ASSEMBLY_END
