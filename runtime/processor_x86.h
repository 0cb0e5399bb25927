// The runtime's x86-64 and i386 pieces: frame records as the frame pointer
// (rbp, ebp) chains them, and the routines written in assembly.
#pragma once

#include <cstdint>

#include "runtime/asm_symbols.h"
#include "runtime/frame_record_at_frame_pointer.h"

// CheckIo: one compare with memory, and a jump into CheckIoStop, whose
// frame then stands in CheckIo's place.
#if defined(__x86_64__)
#define STAKECALC_CHECK_IO_ASSEMBLY                                 \
  STAKECALC_ASM_BEGIN(STAKECALC_ASM_NAME(CheckIo))                  \
  "cmpw $0, " STAKECALC_ASM_NAME(PendingIoError) "(%rip)\n\t"       \
  "jne " STAKECALC_ASM_NAME(CheckIoStop) "\n\t"                     \
  "ret"                                                             \
  STAKECALC_ASM_END(STAKECALC_ASM_NAME(CheckIo))
#elif defined(__PIC__)
// i386 has no address relative to the instruction: the code's own address
// from a call, in eax, which the caller does not expect kept.
#define STAKECALC_CHECK_IO_ASSEMBLY                                 \
  STAKECALC_ASM_BEGIN(STAKECALC_ASM_NAME(CheckIo))                  \
  "call 1f\n"                                                       \
  "1:\n\t"                                                          \
  "popl %eax\n\t"                                                   \
  "cmpw $0, " STAKECALC_ASM_NAME(PendingIoError) "-1b(%eax)\n\t"    \
  "jne " STAKECALC_ASM_NAME(CheckIoStop) "\n\t"                     \
  "ret"                                                             \
  STAKECALC_ASM_END(STAKECALC_ASM_NAME(CheckIo))
#else
#define STAKECALC_CHECK_IO_ASSEMBLY                                 \
  STAKECALC_ASM_BEGIN(STAKECALC_ASM_NAME(CheckIo))                  \
  "cmpw $0, " STAKECALC_ASM_NAME(PendingIoError) "\n\t"             \
  "jne " STAKECALC_ASM_NAME(CheckIoStop) "\n\t"                     \
  "ret"                                                             \
  STAKECALC_ASM_END(STAKECALC_ASM_NAME(CheckIo))
#endif

// CallMainRoutine: the frame pointer cleared, then the call.
#if defined(__x86_64__)
#define STAKECALC_CALL_MAIN_ROUTINE_ASSEMBLY                        \
  STAKECALC_ASM_BEGIN(STAKECALC_ASM_NAME(CallMainRoutine))          \
  "pushq %rbp\n\t" /* keeps the call 16-byte aligned */             \
  "xorl %ebp, %ebp\n\t"                                             \
  "call " STAKECALC_ASM_NAME(MainRoutine) "\n\t"                    \
  "ud2"                                                             \
  STAKECALC_ASM_END(STAKECALC_ASM_NAME(CallMainRoutine))
#else
#define STAKECALC_CALL_MAIN_ROUTINE_ASSEMBLY                        \
  STAKECALC_ASM_BEGIN(STAKECALC_ASM_NAME(CallMainRoutine))          \
  "pushl %ebp\n\t"                                                  \
  "xorl %ebp, %ebp\n\t"                                             \
  "andl $-16, %esp\n\t"                                             \
  "call " STAKECALC_ASM_NAME(MainRoutine) "\n\t"                    \
  "ud2"                                                             \
  STAKECALC_ASM_END(STAKECALC_ASM_NAME(CallMainRoutine))
#endif

// TrapResume: TrapResumeStop called with the interrupted frame pointer, on
// a stack aligned for the call (the interrupted code never goes on, so what
// lies below the stack pointer is free), with the direction flag cleared as
// compiled code expects.
#if defined(__x86_64__)
#define STAKECALC_TRAP_RESUME_ASSEMBLY                              \
  STAKECALC_ASM_BEGIN(STAKECALC_ASM_NAME(TrapResume))               \
  "cld\n\t"                                                         \
  "movq %rbp, %rdi\n\t"                                             \
  "andq $-16, %rsp\n\t"                                             \
  "call " STAKECALC_ASM_NAME(TrapResumeStop) "\n\t"                 \
  "ud2"                                                             \
  STAKECALC_ASM_END(STAKECALC_ASM_NAME(TrapResume))
#else
#define STAKECALC_TRAP_RESUME_ASSEMBLY                              \
  STAKECALC_ASM_BEGIN(STAKECALC_ASM_NAME(TrapResume))               \
  "cld\n\t"                                                         \
  "movl %ebp, %eax\n\t"                                             \
  "andl $-16, %esp\n\t"                                             \
  "subl $12, %esp\n\t"                                              \
  "pushl %eax\n\t"                                                  \
  "call " STAKECALC_ASM_NAME(TrapResumeStop) "\n\t"                 \
  "ud2"                                                             \
  STAKECALC_ASM_END(STAKECALC_ASM_NAME(TrapResume))
#endif
