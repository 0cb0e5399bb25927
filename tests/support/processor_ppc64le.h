// What the suites know of ppc64el (processor_x86_64.h tells what each is).
// Linux starts a process with floating-point exceptions disabled, and an
// integer division by zero gives a quotient.
#pragma once

#include "tests/support/name_list.h"

#define STAKECALC_TEST_CALL_LENGTH 4  // bl
#define STAKECALC_TEST_STACK_ALIGNMENT 16
#define STAKECALC_TEST_STACK_AT_ENTRY 0
inline constexpr NameList OwnTraps = {};
inline constexpr NameList OwnDeclined = {"breakpoint"};
inline constexpr NameList FloatUnits = {};
// Word 0 is no instruction.
#define STAKECALC_TEST_ILLEGAL_INSTRUCTION ".long 0"
// The machine state register: readable in supervisor state only.
#define STAKECALC_TEST_PRIVILEGED_INSTRUCTION "mfmsr %0"
#define STAKECALC_TEST_BREAKPOINT_INSTRUCTION "trap"
