// The suites' s390x routines in assembly (what each does:
// tests/support/processor_x86.S).  A frame whose back chain is the record:
// the record of the routine called from it (CheckIo's), and the one r11
// names at a fault.
#include "platform/asm_symbols.h"

STAKECALC_ASSEMBLY_BEGIN

STAKECALC_ROUTINE(CheckIoFromFrame)
  stmg %r11, %r15, 88(%r15)
  lay %r15, -160(%r15)
  stg %r2, 0(%r15)
  brasl %r14, STAKECALC_SYMBOL(CheckIo)
  .globl STAKECALC_SYMBOL(CheckIoFromFrameReturn)
STAKECALC_SYMBOL(CheckIoFromFrameReturn):
  lmg %r11, %r15, 248(%r15)
  br %r14
STAKECALC_ROUTINE_END(CheckIoFromFrame)

STAKECALC_ROUTINE(EnterTrapResume)
  lay %r15, -160(%r15)
  stg %r2, 0(%r15)
  lgr %r11, %r15
  jg STAKECALC_SYMBOL(TrapResume)
STAKECALC_ROUTINE_END(EnterTrapResume)

STAKECALC_ROUTINE(FaultWithoutFramePointer)
  lghi %r11, 0
  .short 0
STAKECALC_ROUTINE_END(FaultWithoutFramePointer)

STAKECALC_ROUTINE(StackPointerAtEntry)
  lgr %r2, %r15
  br %r14
STAKECALC_ROUTINE_END(StackPointerAtEntry)

// A frame of the least size (160 bytes) and 4 more, off the 8 of a call.
STAKECALC_ROUTINE(CallOffStackAlignment)
  stmg %r14, %r15, 112(%r15)
  lay %r15, -164(%r15)
  lgr %r1, %r2
  basr %r14, %r1
  lay %r15, 164(%r15)
  lmg %r14, %r15, 112(%r15)
  br %r14
STAKECALC_ROUTINE_END(CallOffStackAlignment)

STAKECALC_ROUTINE(FaultOffStackAlignment)
  lay %r15, -4(%r15)
  .short 0
STAKECALC_ROUTINE_END(FaultOffStackAlignment)

STAKECALC_ASSEMBLY_END
