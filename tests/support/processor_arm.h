// What the suites know of 32-bit ARM, armel and armhf alike
// (processor_x86_64.h tells what each is).  It raises no floating-point
// trap under the mode Linux starts a process in.  An integer division goes
// through the compiler's runtime routine, which for a zero divisor calls
// the runtime's own __aeabi_idiv0 (runtime/processor_arm.cpp): 200.
#pragma once

#define STAKECALC_TEST_CALL_LENGTH 4  // bl, in ARM code
#define STAKECALC_TEST_OWN_TRAPS "divide-integer"
#define STAKECALC_TEST_OWN_DECLINED "breakpoint"
#define STAKECALC_TEST_FLOAT_MODES ""

#if defined(STAKECALC_FAULT_TRIGGERS)
namespace {

// Permanently undefined.
[[gnu::noinline]] void RunIllegalInstruction() { __asm__ volatile(".inst 0xe7f000f0"); }

// The system control register: readable at the kernel's level only.
[[gnu::noinline]] void RunPrivilegedInstruction() { __asm__ volatile("mrc p15, 0, r0, c1, c0, 0" ::: "r0"); }

[[gnu::noinline]] void HitBreakpoint() { __asm__ volatile("bkpt #0"); }

[[gnu::noinline]] void FaultWithoutFramePointer() { __asm__ volatile("mov fp, #0\n\t.inst 0xe7f000f0"); }

}  // namespace

#define STAKECALC_TEST_OWN_TRIGGERS {"breakpoint", HitBreakpoint},
#define STAKECALC_TEST_OWN_FLOAT_MODES
#endif

// fp lies 4 bytes above the record.
#define STAKECALC_TEST_THUNKS_ASSEMBLY           \
  ".arm\n\t"                                     \
  STAKECALC_ASM_BEGIN("CheckIoFromFrame")        \
  "push {fp, lr}\n\t"                            \
  "add fp, r0, #4\n\t"                           \
  "bl CheckIo\n"                                 \
  ".globl CheckIoFromFrameReturn\n"              \
  "CheckIoFromFrameReturn:\n\t"                  \
  "pop {fp, pc}"                                 \
  STAKECALC_ASM_END("CheckIoFromFrame")          \
  STAKECALC_ASM_BEGIN("EnterTrapResume")         \
  "add fp, r0, #4\n\t"                           \
  "b TrapResume"                                 \
  STAKECALC_ASM_END("EnterTrapResume")
