// The suites' x86-64 and i386 routines in assembly: entries into the
// runtime with a chosen frame pointer, as a routine with that frame record
// (or the trap filter's redirection) would make them, and a fault without
// a frame pointer.  System V calling conventions; cdecl on i386 and 32-bit
// Windows, where the frame comes on the stack.
//
//   void CheckIoFromFrame(const FrameRecord* frame)   CheckIo called with
//       rbp = frame; it returns at CheckIoFromFrameReturn
//   void EnterTrapResume(const FrameRecord* frame)    TrapResume entered
//       with rbp = frame
//   void FaultWithoutFramePointer()                   rbp cleared, then an
//       illegal instruction
#include "platform/asm_symbols.h"

STAKECALC_ASSEMBLY_BEGIN

STAKECALC_ROUTINE(CheckIoFromFrame)
#if defined(__x86_64__)
  pushq %rbp
  movq %rdi, %rbp
  call STAKECALC_SYMBOL(CheckIo)
  .globl STAKECALC_SYMBOL(CheckIoFromFrameReturn)
STAKECALC_SYMBOL(CheckIoFromFrameReturn):
  popq %rbp
#else
  pushl %ebp
  movl 8(%esp), %ebp
  call STAKECALC_SYMBOL(CheckIo)
  .globl STAKECALC_SYMBOL(CheckIoFromFrameReturn)
STAKECALC_SYMBOL(CheckIoFromFrameReturn):
  popl %ebp
#endif
  ret
STAKECALC_ROUTINE_END(CheckIoFromFrame)

STAKECALC_ROUTINE(EnterTrapResume)
#if defined(__x86_64__)
  movq %rdi, %rbp
#else
  movl 4(%esp), %ebp
#endif
  jmp STAKECALC_SYMBOL(TrapResume)
STAKECALC_ROUTINE_END(EnterTrapResume)

STAKECALC_ROUTINE(FaultWithoutFramePointer)
  xorl %ebp, %ebp
  ud2
STAKECALC_ROUTINE_END(FaultWithoutFramePointer)

STAKECALC_ASSEMBLY_END
