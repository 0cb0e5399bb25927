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

// 64 bits: an instruction of its own on 64-bit processors, a routine of the
// compiler's runtime on 32-bit ones (armel and armhf: one that ends in the
// runtime's __aeabi_ldiv0, runtime/processor_arm.cpp).
volatile long long Integer64Zero = 0;
volatile long long Ten64 = 10;
volatile long long Integer64Sink;
[[gnu::noinline, maybe_unused]] void DivideInteger64ByZero() { Integer64Sink = Ten64 / Integer64Zero; }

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

// A case the processor's own table names, and the routine that raises it.
struct NamedTrigger {
  const char* name;
  void (*run)();
};

// The processor's floating-point modes, each read as a number: the x87's
// control word, the SSE's.
struct FloatMode {
  const char* label;
  uint32_t (*read)();
};

}  // namespace

// The frame pointer cleared, then an illegal instruction: in the
// processor's assembly (tests/support/processor_CODE.S), as it writes the
// register the compiler keeps the frame in.
extern "C" void FaultWithoutFramePointer();

// The processor's own, where it has some (STAKECALC_TEST_OWN_TRIGGERS): the
// probe's cases that only some processors have (OwnTriggers, ended by an
// empty row), and the readers of its floating-point modes (OwnFloatModes,
// the same).
#define STAKECALC_FAULT_TRIGGERS
#include STAKECALC_PROCESSOR_TESTS

namespace {

#if !defined(STAKECALC_TEST_OWN_TRIGGERS)
constexpr NamedTrigger OwnTriggers[] = {{nullptr, nullptr}};
constexpr FloatMode OwnFloatModes[] = {{nullptr, nullptr}};
#endif

// Each one instruction of the processor's (its tests/support/processor_NAME.h).
// The privileged one that reads a register reads it into %0, a register the
// compiler chooses; the others write none.
[[gnu::noinline]] void RunIllegalInstruction() { __asm__ volatile(STAKECALC_TEST_ILLEGAL_INSTRUCTION); }

[[gnu::noinline]] void RunPrivilegedInstruction() {
  unsigned long read;
  __asm__ volatile(STAKECALC_TEST_PRIVILEGED_INSTRUCTION : "=r"(read) : : "memory");
}

#if defined(STAKECALC_TEST_BREAKPOINT_INSTRUCTION)
[[gnu::noinline]] void HitBreakpoint() { __asm__ volatile(STAKECALC_TEST_BREAKPOINT_INSTRUCTION); }
#endif

}  // namespace
