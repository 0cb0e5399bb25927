// The runtime's x86-64 and i386 routines (runtime/processor.h says what
// each owes the shared code), in the System V calling conventions and, on
// 32-bit Windows, cdecl.  They rely on the frame-pointer rule of
// cmake/frame_pointer_check.cmake: rbp (ebp) in every routine of the
// program names its frame record (the caller's rbp, then the return point),
// never a value, so CheckIo's caller's rbp is its record and the rbp a
// fault interrupts is the interrupted routine's.
#include "platform/asm_symbols.h"

STAKECALC_ASSEMBLY_BEGIN

// CheckIo: one compare with memory, and a jump into CheckIoStop, whose
// frame then stands in CheckIo's place.
STAKECALC_ROUTINE(CheckIo)
#if defined(__x86_64__)
  cmpw $0, STAKECALC_SYMBOL(PendingIoError)(%rip)
#elif defined(__PIC__)
  // No address relative to the instruction: the code's own address from a
  // call, in eax, which the caller does not expect kept.
  call 1f
1:
  popl %eax
  cmpw $0, STAKECALC_SYMBOL(PendingIoError) - 1b(%eax)
#else
  cmpw $0, STAKECALC_SYMBOL(PendingIoError)
#endif
  jne STAKECALC_SYMBOL(CheckIoStop)
  ret
STAKECALC_ROUTINE_END(CheckIo)

// CallMainRoutine(mainRoutine): the frame pointer cleared, then the call.
STAKECALC_ROUTINE(CallMainRoutine)
#if defined(__x86_64__)
  pushq %rbp  // keeps the call 16-byte aligned
  xorl %ebp, %ebp
  call *%rdi
#else
  movl 4(%esp), %eax
  pushl %ebp
  xorl %ebp, %ebp
  andl $-16, %esp
  call *%eax
#endif
  ud2
STAKECALC_ROUTINE_END(CallMainRoutine)

// TrapResume: TrapResumeStop called with the interrupted frame pointer, on
// a stack aligned for the call (the interrupted code never goes on, so what
// lies below the stack pointer is free), with the direction flag cleared as
// compiled code expects.
//
// Its hand-over of the frame, in order, as tests/runtime/assembly_routines.sh
// reads it in a linked program:
// hand-over: TrapResume *x86-64* ^mov %rbp,%rdi$
// hand-over: TrapResume *x86-64* ^call .*<TrapResumeStop>$
// hand-over: TrapResume *i386* ^mov %ebp,%eax$
// hand-over: TrapResume *i386* ^push %eax$
// hand-over: TrapResume *i386* ^call .*<_?TrapResumeStop>$
STAKECALC_ROUTINE(TrapResume)
  cld
#if defined(__x86_64__)
  movq %rbp, %rdi
  andq $-16, %rsp
#else
  movl %ebp, %eax
  andl $-16, %esp
  subl $12, %esp
  pushl %eax
#endif
  call STAKECALC_SYMBOL(TrapResumeStop)
  ud2
STAKECALC_ROUTINE_END(TrapResume)

STAKECALC_ASSEMBLY_END
