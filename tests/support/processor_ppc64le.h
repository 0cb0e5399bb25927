// What the suites know of ppc64el (processor_x86_64.h tells what each is).
// Linux starts a process with floating-point exceptions disabled, and an
// integer division by zero gives a quotient.
#pragma once

#define STAKECALC_TEST_CALL_LENGTH 4  // bl
#define STAKECALC_TEST_OWN_TRAPS ""
#define STAKECALC_TEST_OWN_DECLINED "breakpoint"
#define STAKECALC_TEST_FLOAT_MODES ""

#if defined(STAKECALC_FAULT_TRIGGERS)
namespace {

// Word 0 is no instruction.
[[gnu::noinline]] void RunIllegalInstruction() { __asm__ volatile(".long 0"); }

// The machine state register: readable in supervisor state only.
[[gnu::noinline]] void RunPrivilegedInstruction() { __asm__ volatile("mfmsr 3" ::: "r3"); }

[[gnu::noinline]] void HitBreakpoint() { __asm__ volatile("trap"); }

[[gnu::noinline]] void FaultWithoutFramePointer() { __asm__ volatile("li 31, 0\n\t.long 0"); }

}  // namespace

#define STAKECALC_TEST_OWN_TRIGGERS {"breakpoint", HitBreakpoint},
#define STAKECALC_TEST_OWN_FLOAT_MODES
#endif

// A frame whose back chain is the record: the record of the routine called
// from it (CheckIo's), and the one r31 names at a fault.
#define STAKECALC_TEST_THUNKS_ASSEMBLY           \
  STAKECALC_ASM_BEGIN("CheckIoFromFrame")        \
  "mflr 0\n\t"                                   \
  "std 31, -8(1)\n\t"                            \
  "std 0, 16(1)\n\t"                             \
  "stdu 1, -48(1)\n\t"                           \
  "std 3, 0(1)\n\t"                              \
  "bl CheckIo\n"                                 \
  ".globl CheckIoFromFrameReturn\n"              \
  "CheckIoFromFrameReturn:\n\t"                  \
  "nop\n\t"                                      \
  "addi 1, 1, 48\n\t"                            \
  "ld 0, 16(1)\n\t"                              \
  "ld 31, -8(1)\n\t"                             \
  "mtlr 0\n\t"                                   \
  "blr"                                          \
  STAKECALC_ASM_END("CheckIoFromFrame")          \
  STAKECALC_ASM_BEGIN("EnterTrapResume")         \
  "stdu 1, -48(1)\n\t"                           \
  "std 3, 0(1)\n\t"                              \
  "mr 31, 1\n\t"                                 \
  "b TrapResume"                                 \
  STAKECALC_ASM_END("EnterTrapResume")
