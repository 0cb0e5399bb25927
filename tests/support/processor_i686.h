// What the suites know of i386 (processor_x86_64.h tells what each is).
#pragma once

// Gives i386's answers to the questions the suites ask of each processor: plain facts at the top,
// fault triggers only where STAKECALC_FAULT_TRIGGERS is defined, and assembly entries into the
// runtime. The trap names tie the parts together, since TargetRaises looks a case up by the same
// name that a trigger entry carries. A call is 5 bytes, so one returning to 0x1005 starts at
// 0x1000.
#define STAKECALC_TEST_CALL_LENGTH 5
// The space ending the first literal keeps the joined names apart.
#define STAKECALC_TEST_OWN_TRAPS                                                       \
  "divide-integer single-step integer-overflow array-bounds float-stack underflow-float " \
  "denormal-float"
// Left out of the traps above, though it has a trigger below.
#define STAKECALC_TEST_OWN_DECLINED "breakpoint"
#define STAKECALC_TEST_FLOAT_MODES "x87"
// Run by an x86-64 kernel itself, its calls are reported by i386's numbers.
#define STAKECALC_TEST_READ_CALL 3

#if defined(STAKECALC_FAULT_TRIGGERS)
#include "tests/support/processor_x86.h"

// OverflowWithInto adds 1 to 0x7FFFFFFF, setting the overflow flag that INTO tests. The closing
// comma lets further entries follow.
#define STAKECALC_TEST_OWN_TRIGGERS                                                       \
  {"single-step", StepOneInstruction},            \
      {"integer-overflow", OverflowWithInto}, {"array-bounds", IndexBeyondBound},           \
      {"float-stack", OverflowTheRegisterStack}, {"underflow-float", UnderflowWithUnderflowUnmasked}, \
      {"denormal-float", LoadDenormalWithDenormalUnmasked}, {"breakpoint", HitBreakpoint},
// The 16-bit control word comes back widened to 32 bits.
#define STAKECALC_TEST_OWN_FLOAT_MODES {"control ", ReadControlWord},
#endif

// The frame comes on the stack (cdecl).
#define STAKECALC_TEST_THUNKS_ASSEMBLY                                                \
  STAKECALC_ASM_BEGIN(STAKECALC_ASM_NAME(CheckIoFromFrame))                           \
  "pushl %ebp\n\t"                                                                    \
  "movl 8(%esp), %ebp\n\t"                                                            \
  "call " STAKECALC_ASM_NAME(CheckIo) "\n"                                            \
  ".globl " STAKECALC_ASM_NAME(CheckIoFromFrameReturn) "\n"                           \
  STAKECALC_ASM_NAME(CheckIoFromFrameReturn) ":\n\t"                                  \
  "popl %ebp\n\t"                                                                     \
  "ret"                                                                               \
  STAKECALC_ASM_END(STAKECALC_ASM_NAME(CheckIoFromFrame))                             \
  STAKECALC_ASM_BEGIN(STAKECALC_ASM_NAME(EnterTrapResume))                            \
  "movl 4(%esp), %ebp\n\t"                                                            \
  "jmp " STAKECALC_ASM_NAME(TrapResume)                                               \
  STAKECALC_ASM_END(STAKECALC_ASM_NAME(EnterTrapResume))
