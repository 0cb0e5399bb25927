// What the suites know of riscv64 (processor_x86_64.h tells what each is).
// It raises no floating-point trap at all, nor one for an integer division
// by zero, which gives a quotient.
#pragma once

// jal, or the jalr that ends an auipc/jalr pair.
#define STAKECALC_TEST_CALL_LENGTH 4
#define STAKECALC_TEST_OWN_TRAPS ""
#define STAKECALC_TEST_OWN_DECLINED "breakpoint"
#define STAKECALC_TEST_FLOAT_MODES ""

#if defined(STAKECALC_FAULT_TRIGGERS)
namespace {

[[gnu::noinline]] void RunIllegalInstruction() { __asm__ volatile("unimp"); }

// A machine-mode register, out of reach of user code.
[[gnu::noinline]] void RunPrivilegedInstruction() { __asm__ volatile("csrr t0, mstatus" ::: "t0"); }

[[gnu::noinline]] void HitBreakpoint() { __asm__ volatile("ebreak"); }

[[gnu::noinline]] void FaultWithoutFramePointer() { __asm__ volatile("li s0, 0\n\tunimp"); }

}  // namespace

#define STAKECALC_TEST_OWN_TRIGGERS {"breakpoint", HitBreakpoint},
#define STAKECALC_TEST_OWN_FLOAT_MODES
#endif

// The frame pointer lies 16 bytes above the record.
#define STAKECALC_TEST_THUNKS_ASSEMBLY           \
  STAKECALC_ASM_BEGIN("CheckIoFromFrame")        \
  "addi sp, sp, -16\n\t"                         \
  "sd ra, 8(sp)\n\t"                             \
  "sd s0, 0(sp)\n\t"                             \
  "addi s0, a0, 16\n\t"                          \
  "call CheckIo\n"                               \
  ".globl CheckIoFromFrameReturn\n"              \
  "CheckIoFromFrameReturn:\n\t"                  \
  "ld ra, 8(sp)\n\t"                             \
  "ld s0, 0(sp)\n\t"                             \
  "addi sp, sp, 16\n\t"                          \
  "ret"                                          \
  STAKECALC_ASM_END("CheckIoFromFrame")          \
  STAKECALC_ASM_BEGIN("EnterTrapResume")         \
  "addi s0, a0, 16\n\t"                          \
  "tail TrapResume"                              \
  STAKECALC_ASM_END("EnterTrapResume")
