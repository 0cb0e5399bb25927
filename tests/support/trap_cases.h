// The trap-table rows that the trap probes raise, one table for the POSIX
// probe and the Windows one: what each case is called on the probe's
// command line, the run-time error it stops with, the routine the report's
// location names, and whether every processor raises it.  The others are
// raised where the processor's tests/support/processor_NAME.h lists them
// (OwnTraps, held to these tables when compiled):
// the floating-point faults of the software format are delivered under the
// program's mode only, INTO and BOUND exist on i386 only, so only the
// 32-bit probes have those two cases, and the integer overflow is also
// mips64el's trapping add.
#pragma once

#include "tests/support/name_list.h"

struct TrapCase {
  const char* name;
  unsigned code;
  const char* function;  // where the fault is delivered
  bool everyProcessor;
};

inline constexpr TrapCase TrapCases[] = {
    {"divide-integer", 200, "DivideIntegerByZero", false},
    {"access-violation", 216, "WriteToUnmappedAddress", true},
    {"stack-overflow", 202, "Recurse", true},
    {"illegal-instruction", 217, "RunIllegalInstruction", true},
    {"privileged-instruction", 217, "RunPrivilegedInstruction", true},
    {"single-step", 217, "StepOneInstruction", false},
    {"integer-overflow", 215, "OverflowWith", false},  // OverflowWithInto, ...TrappingAdd
    {"array-bounds", 201, "IndexBeyondBound", false},
    {"divide-float", 200, "DivideFloatByZero", true},
    {"invalid-float", 207, "DivideZeroByZero", true},
    {"float-stack", 207, "OverflowTheRegisterStack", false},
    {"overflow-float", 205, "StoreBeyondTheDoubleRange", true},
    // Not trapping under the start-up mode: the probes unmask them.
    {"underflow-float", 206, "UnderflowWithUnderflowUnmasked", false},
    {"denormal-float", 216, "LoadDenormalWithDenormalUnmasked", false},
};

// Cases some processors raise, each with a test of its own
// (tests/platform/posix/trap_probe_test.cpp): the 64-bit division, where
// the processor or its compiler's runtime raises it, and x86-64's
// privileged instruction as the last bytes of mapped code, whose location
// lies outside the file.
inline constexpr TrapCase TrapCasesOfTheirOwn[] = {
    {"divide-integer-64", 200, "DivideInteger64ByZero", false},
    {"privileged-at-page-end", 217, nullptr, false},
};

// The case of either table with `name`: a name of none fails to compile.
void NoTrapCaseHasTheName();
consteval const TrapCase& TrapCaseNamed(const char* name) {
  for (const TrapCase& trap : TrapCases)
    if (SameName(trap.name, name)) return trap;
  for (const TrapCase& trap : TrapCasesOfTheirOwn)
    if (SameName(trap.name, name)) return trap;
  NoTrapCaseHasTheName();
  return TrapCases[0];
}
