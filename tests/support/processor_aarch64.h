// What the suites know of aarch64 (processor_x86_64.h tells what each is).
// It raises no floating-point trap under the mode Linux starts a process
// in, nor one for an integer division by zero, which gives a quotient.
#pragma once

#include "tests/support/name_list.h"

#define STAKECALC_TEST_CALL_LENGTH 4  // bl
#define STAKECALC_TEST_STACK_ALIGNMENT 16
#define STAKECALC_TEST_STACK_AT_ENTRY 0
// The processor faults at a stack pointer off its alignment used as one,
// so no test sets one off it (the stack routines of processor_CODE.S).
#define STAKECALC_TEST_STACK_ALWAYS_ALIGNED 1
inline constexpr NameList OwnTraps = {};
inline constexpr NameList OwnDeclined = {"breakpoint"};
inline constexpr NameList FloatUnits = {};
#define STAKECALC_TEST_ILLEGAL_INSTRUCTION "udf #0"
// The interrupt mask, which user code may not touch (Linux leaves it so).
#define STAKECALC_TEST_PRIVILEGED_INSTRUCTION "msr daifset, #2"
#define STAKECALC_TEST_BREAKPOINT_INSTRUCTION "brk #0"
