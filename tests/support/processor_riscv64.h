// What the suites know of riscv64 (processor_x86_64.h tells what each is).
// It raises no floating-point trap at all, nor one for an integer division
// by zero, which gives a quotient.
#pragma once

#include "tests/support/name_list.h"

// jal, or the jalr that ends an auipc/jalr pair.
#define STAKECALC_TEST_CALL_LENGTH 4
#define STAKECALC_TEST_STACK_ALIGNMENT 16
#define STAKECALC_TEST_STACK_AT_ENTRY 0
inline constexpr NameList OwnTraps = {};
inline constexpr NameList OwnDeclined = {"breakpoint"};
inline constexpr NameList FloatUnits = {};
#define STAKECALC_TEST_ILLEGAL_INSTRUCTION "unimp"
// A machine-mode register, out of reach of user code.
#define STAKECALC_TEST_PRIVILEGED_INSTRUCTION "csrr %0, mstatus"
#define STAKECALC_TEST_BREAKPOINT_INSTRUCTION "ebreak"
