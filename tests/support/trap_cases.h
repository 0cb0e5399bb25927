// The trap-table rows that the trap probes raise, one table for the POSIX
// probe and the Windows one: what each case is called on the probe's
// command line, the run-time error it stops with, and the routine the
// report's location names, and the processors that raise it.  INTO and
// BOUND exist on i386 only, so only the 32-bit Windows probe has those two
// cases.
#pragma once

#include <string>

struct TrapCase {
  const char* name;
  unsigned code;
  const char* function;  // where the fault is delivered
  const char* raisedOn;  // the processors that raise it, among x86_64 i386 aarch64 riscv64 s390x
};

// aarch64, riscv64 and s390x raise no floating-point trap: the software
// format delivers those faults, under the program's mode only.  aarch64 and
// riscv64 raise none for an integer division by zero either.
#define STAKECALC_EVERY_PROCESSOR "x86_64 i386 aarch64 riscv64 s390x"

inline constexpr TrapCase TrapCases[] = {
    {"divide-integer", 200, "DivideIntegerByZero", "x86_64 i386 s390x"},
    {"access-violation", 216, "WriteToUnmappedAddress", STAKECALC_EVERY_PROCESSOR},
    {"stack-overflow", 202, "Recurse", STAKECALC_EVERY_PROCESSOR},
    {"illegal-instruction", 217, "RunIllegalInstruction", STAKECALC_EVERY_PROCESSOR},
    {"privileged-instruction", 217, "RunPrivilegedInstruction", STAKECALC_EVERY_PROCESSOR},
    {"single-step", 217, "StepOneInstruction", "x86_64 i386"},
    {"integer-overflow", 215, "OverflowWithInto", "i386"},
    {"array-bounds", 201, "IndexBeyondBound", "i386"},
    {"divide-float", 200, "DivideFloatByZero", STAKECALC_EVERY_PROCESSOR},
    {"invalid-float", 207, "DivideZeroByZero", STAKECALC_EVERY_PROCESSOR},
    {"float-stack", 207, "OverflowTheRegisterStack", "x86_64 i386"},
    {"overflow-float", 205, "StoreBeyondTheDoubleRange", STAKECALC_EVERY_PROCESSOR},
    // Not trapping under the start-up mode: the probes unmask them.
    {"underflow-float", 206, "UnderflowWithUnderflowUnmasked", "x86_64 i386"},
    {"denormal-float", 216, "LoadDenormalWithDenormalUnmasked", "x86_64 i386"},
};

// True when `processor` is one of the words of `processors`.
inline bool RaisedOn(const char* processors, const std::string& processor) {
  return (" " + std::string(processors) + " ").find(" " + processor + " ") != std::string::npos;
}
