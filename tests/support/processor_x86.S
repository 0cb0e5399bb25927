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
//   uintptr_t StackPointerAtEntry()                   the stack pointer it
//       was entered with: its caller's alignment, as a routine's entry sees it
//   void CallOffStackAlignment(void (*routine)())     routine called with the
//       stack pointer off the alignment the ABI keeps at a call, by the least
//       step the processor's stack takes (8 bytes; i386 4)
//   void FaultOffStackAlignment()                     an illegal instruction
//       with the stack pointer off that alignment by that step
// (Every processor's source has the same routines, but where its comment
// says otherwise.)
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

STAKECALC_ROUTINE(StackPointerAtEntry)
#if defined(__x86_64__)
  movq %rsp, %rax
#else
  movl %esp, %eax
#endif
  ret
STAKECALC_ROUTINE_END(StackPointerAtEntry)

// After the push, the stack is as its caller had it at the call.
STAKECALC_ROUTINE(CallOffStackAlignment)
#if defined(__x86_64__)
  pushq %rbp
  subq $8, %rsp
  call *%rdi
  addq $8, %rsp
  popq %rbp
#else
  pushl %ebp
  movl 8(%esp), %eax
  subl $12, %esp  // 8 to the alignment at a call, 4 off it
  call *%eax
  addl $12, %esp
  popl %ebp
#endif
  ret
STAKECALC_ROUTINE_END(CallOffStackAlignment)

// Entered by a call, the stack is off the alignment at a call by the
// return address: 8 bytes (i386 4) already.
STAKECALC_ROUTINE(FaultOffStackAlignment)
  ud2
STAKECALC_ROUTINE_END(FaultOffStackAlignment)

STAKECALC_ASSEMBLY_END
