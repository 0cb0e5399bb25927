// What the suites know of x86-64: the facts that the suites which start a
// program built for it read (also when they run on another processor), and
// the probes' fault triggers.
#pragma once

#include "tests/support/name_list.h"

// The call that ends at a return point: call rel32.
#define STAKECALC_TEST_CALL_LENGTH 5
// The stack pointer at a routine's entry, as the ABI has it: AT_ENTRY
// modulo ALIGNMENT (here the return address pushed onto a stack 16-byte
// aligned at the call).
#define STAKECALC_TEST_STACK_ALIGNMENT 16
#define STAKECALC_TEST_STACK_AT_ENTRY 8
// Beyond the trap cases every processor raises (trap_cases.h): the ones it
// raises too, and the faults it raises that the filter declines (named by
// their rows there and in trap_probe_test.cpp, and held to them when
// compiled).
inline constexpr NameList OwnTraps = {
    "divide-integer", "divide-integer-64", "single-step", "float-stack", "underflow-float",
    "denormal-float", "privileged-at-page-end"};
inline constexpr NameList OwnDeclined = {"breakpoint"};
// The floating-point units whose modes start-up sets or leaves: of "x87"
// and "simd" (stop_probe_test.cpp).
inline constexpr NameList FloatUnits = {"x87", "simd"};
// The instructions of the triggers every processor has (fault_triggers.h):
// in processor_x86.h, with the triggers x86-64 and i386 share.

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

#define STAKECALC_TEST_OWN_TRIGGERS
constexpr NamedTrigger OwnTriggers[] = {
    {"single-step", StepOneInstruction},
    {"float-stack", OverflowTheRegisterStack},
    {"underflow-float", UnderflowWithUnderflowUnmasked},
    {"denormal-float", LoadDenormalWithDenormalUnmasked},
    {"privileged-at-page-end", RunPrivilegedInstructionAtPageEnd},
    {nullptr, nullptr},
};
constexpr FloatMode OwnFloatModes[] = {
    {"control ", ReadControlWord},
    {"simd control ", ReadSimdControl},
    {nullptr, nullptr},
};

}  // namespace
#endif
