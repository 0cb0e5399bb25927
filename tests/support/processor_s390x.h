// What the suites know of s390x (processor_x86_64.h tells what each is).
// Linux starts a process with every floating-point exception masked; an
// integer division by zero traps.  Linux gives no breakpoint to a process
// that is not being traced: the opcode debuggers use is illegal.
#pragma once

#include "tests/support/name_list.h"

#define STAKECALC_TEST_CALL_LENGTH 6  // brasl
#define STAKECALC_TEST_STACK_ALIGNMENT 8
#define STAKECALC_TEST_STACK_AT_ENTRY 0
inline constexpr NameList OwnTraps = {"divide-integer", "divide-integer-64"};
inline constexpr NameList OwnDeclined = {};
inline constexpr NameList FloatUnits = {};
// A frame too large for the stack faults at its back-chain store, the
// first into it, after r11 already names it: the walk from that record
// finds none, and the report has no frame.
#define STAKECALC_TEST_LARGE_FRAME_FAULTS_BEFORE_ITS_RECORD 1
// Operation code 0 is no instruction.
#define STAKECALC_TEST_ILLEGAL_INSTRUCTION ".short 0"
// Purge TLB: supervisor state only.
#define STAKECALC_TEST_PRIVILEGED_INSTRUCTION "ptlb"
