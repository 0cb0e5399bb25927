// What the suites know of 32-bit ARM, armel and armhf alike
// (processor_x86_64.h tells what each is).  It raises no floating-point
// trap under the mode Linux starts a process in.  An integer division goes
// through the compiler's runtime routine, which for a zero divisor calls
// the runtime's own __aeabi_idiv0 (__aeabi_ldiv0 for 64 bits;
// runtime/processor_arm.cpp): 200.
#pragma once

#include "tests/support/name_list.h"

#define STAKECALC_TEST_CALL_LENGTH 4  // bl, in ARM code
#define STAKECALC_TEST_STACK_ALIGNMENT 8
#define STAKECALC_TEST_STACK_AT_ENTRY 0
inline constexpr NameList OwnTraps = {"divide-integer", "divide-integer-64"};
inline constexpr NameList OwnDeclined = {"breakpoint"};
inline constexpr NameList FloatUnits = {};
// Permanently undefined.
#define STAKECALC_TEST_ILLEGAL_INSTRUCTION ".inst 0xe7f000f0"
// The system control register: readable at the kernel's level only.
#define STAKECALC_TEST_PRIVILEGED_INSTRUCTION "mrc p15, 0, %0, c1, c0, 0"
#define STAKECALC_TEST_BREAKPOINT_INSTRUCTION "bkpt #0"
