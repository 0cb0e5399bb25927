// What the suites know of aarch64 (processor_x86_64.h tells what each is).
// It raises no floating-point trap under the mode Linux starts a process
// in, nor one for an integer division by zero, which gives a quotient.
#pragma once

#define STAKECALC_TEST_CALL_LENGTH 4  // bl
#define STAKECALC_TEST_OWN_TRAPS ""
#define STAKECALC_TEST_OWN_DECLINED "breakpoint"
#define STAKECALC_TEST_FLOAT_MODES ""

#if defined(STAKECALC_FAULT_TRIGGERS)
namespace {

[[gnu::noinline]] void RunIllegalInstruction() { __asm__ volatile("udf #0"); }

// The interrupt mask, which user code may not touch (Linux leaves it so).
[[gnu::noinline]] void RunPrivilegedInstruction() { __asm__ volatile("msr daifset, #2"); }

[[gnu::noinline]] void HitBreakpoint() { __asm__ volatile("brk #0"); }

[[gnu::noinline]] void FaultWithoutFramePointer() { __asm__ volatile("mov x29, #0\n\tudf #0"); }

}  // namespace

#define STAKECALC_TEST_OWN_TRIGGERS {"breakpoint", HitBreakpoint},
#define STAKECALC_TEST_OWN_FLOAT_MODES
#endif

#define STAKECALC_TEST_THUNKS_ASSEMBLY           \
  STAKECALC_ASM_BEGIN("CheckIoFromFrame")        \
  "stp x29, x30, [sp, -16]!\n\t"                 \
  "mov x29, x0\n\t"                              \
  "bl CheckIo\n"                                 \
  ".globl CheckIoFromFrameReturn\n"              \
  "CheckIoFromFrameReturn:\n\t"                  \
  "ldp x29, x30, [sp], 16\n\t"                   \
  "ret"                                          \
  STAKECALC_ASM_END("CheckIoFromFrame")          \
  STAKECALC_ASM_BEGIN("EnterTrapResume")         \
  "mov x29, x0\n\t"                              \
  "b TrapResume"                                 \
  STAKECALC_ASM_END("EnterTrapResume")
