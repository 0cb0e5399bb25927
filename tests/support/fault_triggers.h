// The processor faults that the trap probe programs raise, each in a routine
// of its own named after what it does: those every processor has here, the
// others in the processor's tests/support/processor_NAME.h.  Included by
// one probe program each (POSIX and Windows); internal to it, so that symbol
// names read the same in both.
#pragma once

#include <cfloat>
#include <cstdint>

#include "extended/extended.h"
#include "tests/support/extended_values.h"

namespace {

// Read through volatiles, so that no optimiser computes a fault away.
volatile int IntegerZero = 0;
volatile int Ten = 10;
volatile int Four = 4;
volatile double DoubleZero = 0;
volatile double DoubleOne = 1;
volatile int* volatile Unmapped = reinterpret_cast<int*>(16);
volatile bool KeepGoing = true;
volatile int IntegerSink;
double DoubleSink;

[[gnu::noinline]] void DivideIntegerByZero() { IntegerSink = Ten / IntegerZero; }

[[gnu::noinline]] void WriteToUnmappedAddress() { *Unmapped = 1; }

[[gnu::noinline]] int Recurse(int depth) {
  volatile char pad[512];
  pad[0] = static_cast<char>(depth);
  if (KeepGoing) return Recurse(depth + 1) + pad[0];
  return pad[0];
}

[[gnu::noinline]] void DivideFloatByZero() {
  ExtStoreDouble(&DoubleSink, ExtDiv(ExtFromDouble(DoubleOne), ExtFromDouble(DoubleZero)));
  ExtWaitFaults();
}

[[gnu::noinline]] void DivideZeroByZero() {
  ExtStoreDouble(&DoubleSink, ExtDiv(ExtFromDouble(DoubleZero), ExtFromDouble(DoubleZero)));
  ExtWaitFaults();
}

[[gnu::noinline]] void StoreBeyondTheDoubleRange() {
  ExtStoreDouble(&DoubleSink, ExtMul(ExtLargest, ExtFromInt(1)));
  ExtWaitFaults();
}

}  // namespace

// The processor's own: RunIllegalInstruction, RunPrivilegedInstruction,
// FaultWithoutFramePointer, those in STAKECALC_TEST_OWN_TRIGGERS, the
// probe's cases that only some processors have, and the readers of its
// floating-point modes in STAKECALC_TEST_OWN_FLOAT_MODES.
#define STAKECALC_FAULT_TRIGGERS
#include STAKECALC_PROCESSOR_TESTS

namespace {

struct NamedTrigger {
  const char* name;
  void (*run)();
};

constexpr NamedTrigger OwnTriggers[] = {STAKECALC_TEST_OWN_TRIGGERS {nullptr, nullptr}};

// The processor's floating-point modes, each read as a number: the x87's
// control word, the SSE's.
struct FloatMode {
  const char* label;
  uint32_t (*read)();
};

constexpr FloatMode OwnFloatModes[] = {STAKECALC_TEST_OWN_FLOAT_MODES {nullptr, nullptr}};

}  // namespace
