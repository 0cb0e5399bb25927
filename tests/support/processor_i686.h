// What the suites know of i386 (processor_x86_64.h tells what each is).
#pragma once

#include "tests/support/name_list.h"

#define STAKECALC_TEST_CALL_LENGTH 5
// The stack pointer at a routine's entry: the return address pushed onto a
// stack 16-byte aligned at the call, as GCC keeps it on Linux.
#define STAKECALC_TEST_STACK_ALIGNMENT 16
#define STAKECALC_TEST_STACK_AT_ENTRY 12
// No divide-integer-64: a 64-bit division is the compiler runtime's
// routine, which faults inside itself.
inline constexpr NameList OwnTraps = {
    "divide-integer", "single-step", "integer-overflow", "array-bounds", "float-stack",
    "underflow-float", "denormal-float"};
inline constexpr NameList OwnDeclined = {"breakpoint"};
inline constexpr NameList FloatUnits = {"x87"};
// Run by an x86-64 kernel itself, its calls are reported by i386's numbers.
#define STAKECALC_TEST_READ_CALL 3

#if defined(STAKECALC_FAULT_TRIGGERS)
#include "tests/support/processor_x86.h"

namespace {

#define STAKECALC_TEST_OWN_TRIGGERS
constexpr NamedTrigger OwnTriggers[] = {
    {"single-step", StepOneInstruction},
    {"integer-overflow", OverflowWithInto},
    {"array-bounds", IndexBeyondBound},
    {"float-stack", OverflowTheRegisterStack},
    {"underflow-float", UnderflowWithUnderflowUnmasked},
    {"denormal-float", LoadDenormalWithDenormalUnmasked},
    {nullptr, nullptr},
};
constexpr FloatMode OwnFloatModes[] = {
    {"control ", ReadControlWord},
    {nullptr, nullptr},
};

}  // namespace
#endif
