// The trap-table rows that the trap probes raise, one table for the POSIX
// probe and the Windows one: what each case is called on the probe's
// command line, the run-time error it stops with, and the routine the
// report's location names.  INTO and BOUND exist on i386 only, so only the
// 32-bit Windows probe has those two cases.
#pragma once

struct TrapCase {
  const char* name;
  unsigned code;
  const char* function;  // where the fault is delivered
  bool i386Only;
};

inline constexpr TrapCase TrapCases[] = {
    {"divide-integer", 200, "DivideIntegerByZero", false},
    {"access-violation", 216, "WriteToUnmappedAddress", false},
    {"stack-overflow", 202, "Recurse", false},
    {"illegal-instruction", 217, "RunIllegalInstruction", false},
    {"privileged-instruction", 217, "RunPrivilegedInstruction", false},
    {"single-step", 217, "StepOneInstruction", false},
    {"integer-overflow", 215, "OverflowWithInto", true},
    {"array-bounds", 201, "IndexBeyondBound", true},
    {"divide-float", 200, "DivideFloatByZero", false},
    {"invalid-float", 207, "DivideZeroByZero", false},
    {"float-stack", 207, "OverflowTheRegisterStack", false},
    {"overflow-float", 205, "StoreBeyondTheDoubleRange", false},
    // Not trapping under the start-up mode: the probes unmask them.
    {"underflow-float", 206, "UnderflowWithUnderflowUnmasked", false},
    {"denormal-float", 216, "LoadDenormalWithDenormalUnmasked", false},
};
