// The suites' ppc64el routines in assembly (ELFv2; what each does:
// tests/support/processor_x86.S).  A frame whose back chain is the record:
// the record of the routine called from it (CheckIo's), and the one r31
// names at a fault.
#include "platform/asm_symbols.h"

STAKECALC_ASSEMBLY_BEGIN

STAKECALC_ROUTINE(CheckIoFromFrame)
  mflr 0
  std 31, -8(1)
  std 0, 16(1)
  stdu 1, -48(1)
  std 3, 0(1)
  bl STAKECALC_SYMBOL(CheckIo)
  .globl STAKECALC_SYMBOL(CheckIoFromFrameReturn)
STAKECALC_SYMBOL(CheckIoFromFrameReturn):
  nop
  addi 1, 1, 48
  ld 0, 16(1)
  ld 31, -8(1)
  mtlr 0
  blr
STAKECALC_ROUTINE_END(CheckIoFromFrame)

STAKECALC_ROUTINE(EnterTrapResume)
  stdu 1, -48(1)
  std 3, 0(1)
  mr 31, 1
  b STAKECALC_SYMBOL(TrapResume)
STAKECALC_ROUTINE_END(EnterTrapResume)

STAKECALC_ROUTINE(FaultWithoutFramePointer)
  li 31, 0
  .long 0
STAKECALC_ROUTINE_END(FaultWithoutFramePointer)

STAKECALC_ROUTINE(StackPointerAtEntry)
  mr 3, 1
  blr
STAKECALC_ROUTINE_END(StackPointerAtEntry)

// A frame of the least size and 8 bytes more, off the 16 of a call, with
// its TOC saved around the call; the routine entered with its address in
// r12, as ELFv2 code is.
STAKECALC_ROUTINE(CallOffStackAlignment)
  mflr 0
  std 0, 16(1)
  stdu 1, -40(1)
  std 2, 24(1)
  mr 12, 3
  mtctr 12
  bctrl
  ld 2, 24(1)
  addi 1, 1, 40
  ld 0, 16(1)
  mtlr 0
  blr
STAKECALC_ROUTINE_END(CallOffStackAlignment)

STAKECALC_ROUTINE(FaultOffStackAlignment)
  addi 1, 1, -8
  .long 0
STAKECALC_ROUTINE_END(FaultOffStackAlignment)

STAKECALC_ASSEMBLY_END
