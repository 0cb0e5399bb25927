// The trap-table rows that the trap probes raise, one table for the POSIX
// probe and the Windows one: what each case is called on the probe's
// command line, the run-time error it stops with, the routine the report's
// location names, and whether every processor raises it.  The others are
// raised where the processor's tests/support/processor_NAME.h lists them:
// the floating-point faults of the software format are delivered under the
// program's mode only, INTO and BOUND exist on i386 only, so only the
// 32-bit probes have those two cases, and the integer overflow is also
// mips64el's trapping add.
#pragma once

#include <string>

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

// True when `name` is one of the words of `names`.
inline bool NamedIn(const char* names, const std::string& name) {
  return (" " + std::string(names) + " ").find(" " + name + " ") != std::string::npos;
}
