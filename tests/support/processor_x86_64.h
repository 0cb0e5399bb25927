// What the suites know of x86-64: the facts that the suites which start a
// program built for it read (also when they run on another processor),
// the probes' fault triggers and the runtime tests' thunks.
#pragma once

// The call that ends at a return point: call rel32.
#define STAKECALC_TEST_CALL_LENGTH 5
// Beyond the trap cases every processor raises (trap_cases.h): the ones it
// raises too, and the faults it raises that the filter declines.
#define STAKECALC_TEST_OWN_TRAPS \
  "divide-integer single-step float-stack underflow-float denormal-float privileged-at-page-end"
#define STAKECALC_TEST_OWN_DECLINED "breakpoint"
// The floating-point units whose modes start-up sets or leaves: x87, simd.
#define STAKECALC_TEST_FLOAT_MODES "x87 simd"

#if defined(STAKECALC_FAULT_TRIGGERS)
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/support/processor_x86.h"

namespace {

// CLTS as the last two bytes of mapped code, an unmapped page after them:
// telling what faulted must not read past the instruction.
[[gnu::noinline]] void RunPrivilegedInstructionAtPageEnd() {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  void* area = mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (area == MAP_FAILED) std::abort();
  uint8_t* code = static_cast<uint8_t*>(area);
  munmap(code + page, page);
  code[page - 2] = 0x0F;
  code[page - 1] = 0x06;
  mprotect(code, page, PROT_READ | PROT_EXEC);
  // A jump, not a call through a function pointer: a sanitizer's check of
  // the callee would read the bytes after it.
  __asm__ volatile("jmp *%0" : : "r"(code + page - 2) : "memory");
  __builtin_unreachable();
}

}  // namespace

#define STAKECALC_TEST_OWN_TRIGGERS                                                     \
  {"single-step", StepOneInstruction},          \
      {"float-stack", OverflowTheRegisterStack}, {"underflow-float", UnderflowWithUnderflowUnmasked}, \
      {"denormal-float", LoadDenormalWithDenormalUnmasked}, {"breakpoint", HitBreakpoint},           \
      {"privileged-at-page-end", RunPrivilegedInstructionAtPageEnd},
#define STAKECALC_TEST_OWN_FLOAT_MODES {"control ", ReadControlWord}, {"simd control ", ReadSimdControl},
#endif

// Entries into the runtime with a chosen frame pointer (runtime_test_thunks.cpp).
#define STAKECALC_TEST_THUNKS_ASSEMBLY                                     \
  ".text\n\t.globl CheckIoFromFrame\n\t.type CheckIoFromFrame, @function\n" \
  "CheckIoFromFrame:\n\t"                                                  \
  "pushq %rbp\n\t"                                                         \
  "movq %rdi, %rbp\n\t"                                                    \
  "call CheckIo\n"                                                         \
  ".globl CheckIoFromFrameReturn\n"                                        \
  "CheckIoFromFrameReturn:\n\t"                                            \
  "popq %rbp\n\t"                                                          \
  "ret\n\t"                                                                \
  ".size CheckIoFromFrame, .-CheckIoFromFrame\n\t"                         \
  ".globl EnterTrapResume\n\t.type EnterTrapResume, @function\n"           \
  "EnterTrapResume:\n\t"                                                   \
  "movq %rdi, %rbp\n\t"                                                    \
  "jmp TrapResume\n\t"                                                     \
  ".size EnterTrapResume, .-EnterTrapResume\n"
