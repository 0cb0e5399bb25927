// The suites' mips64el routines in assembly (n64, position-independent;
// what each does: tests/support/processor_x86.S).  CheckIoFromFrame: a
// 16-byte frame whose record lies at its frame pointer, as its prologue
// says, then s8 set to the record given.  EnterTrapResume: s8 is the record
// (the trap path's frame).  MipsChainRoutine: a prologue of that shape,
// then MipsChainReturnPoints, the return points of the runtime tests'
// chains.
#include "platform/asm_symbols.h"

STAKECALC_ASSEMBLY_BEGIN
  .set noreorder

STAKECALC_ROUTINE(CheckIoFromFrame)
  daddiu $29, $29, -16
  sd $31, 8($29)
  sd $30, 0($29)
  move $30, $29
  move $30, $4
  ld $25, %call16(STAKECALC_SYMBOL(CheckIo))($28)
  jalr $25
  nop
  .globl STAKECALC_SYMBOL(CheckIoFromFrameReturn)
STAKECALC_SYMBOL(CheckIoFromFrameReturn):
  ld $31, 8($29)
  ld $30, 0($29)
  jr $31
  daddiu $29, $29, 16
STAKECALC_ROUTINE_END(CheckIoFromFrame)

STAKECALC_ROUTINE(EnterTrapResume)
  move $30, $4
  ld $25, %call16(STAKECALC_SYMBOL(TrapResume))($28)
  jr $25
  nop
STAKECALC_ROUTINE_END(EnterTrapResume)

STAKECALC_ROUTINE(MipsChainRoutine)
  daddiu $29, $29, -16
  sd $31, 8($29)
  sd $30, 0($29)
  move $30, $29
  b 1f
  nop
  .globl STAKECALC_SYMBOL(MipsChainReturnPoints)
STAKECALC_SYMBOL(MipsChainReturnPoints):
  .fill 512, 4, 0
1:
  ld $31, 8($29)
  ld $30, 0($29)
  jr $31
  daddiu $29, $29, 16
STAKECALC_ROUTINE_END(MipsChainRoutine)

// A reserved function of the SPECIAL opcode after s8 cleared.
STAKECALC_ROUTINE(FaultWithoutFramePointer)
  move $30, $0
  .word 0x0000000e
STAKECALC_ROUTINE_END(FaultWithoutFramePointer)

STAKECALC_ROUTINE(StackPointerAtEntry)
  jr $31
  move $2, $29
STAKECALC_ROUTINE_END(StackPointerAtEntry)

// 8 bytes off the 16 of a call; the routine entered with its address in t9,
// as position-independent code is.
STAKECALC_ROUTINE(CallOffStackAlignment)
  daddiu $29, $29, -16
  sd $31, 8($29)
  daddiu $29, $29, -8
  move $25, $4
  jalr $25
  nop
  daddiu $29, $29, 8
  ld $31, 8($29)
  jr $31
  daddiu $29, $29, 16
STAKECALC_ROUTINE_END(CallOffStackAlignment)

STAKECALC_ROUTINE(FaultOffStackAlignment)
  daddiu $29, $29, -8
  .word 0x0000000e
STAKECALC_ROUTINE_END(FaultOffStackAlignment)

  .set reorder
STAKECALC_ASSEMBLY_END
