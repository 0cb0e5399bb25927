// The processor faults that the trap probe programs raise, each in a routine
// of its own named after what it does, for x86-64 and i386 alike, and those
// of them that aarch64, riscv64 and s390x can raise.  Included by one probe
// program each (POSIX and Windows); internal to it, so that symbol names
// read the same in both.
#pragma once

#include <cfloat>
#include <cstdint>

#include "console/extended.h"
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

#if defined(__x86_64__) || defined(__i386__)

volatile double DoubleDenormal = 4.9e-324;
volatile long double Smallest = LDBL_MIN;
volatile long double LongDoubleSink;

void LoadControlWord(uint16_t word) { __asm__ volatile("fldcw %0" : : "m"(word)); }

[[gnu::noinline]] void RunIllegalInstruction() { __asm__ volatile("ud2"); }

[[gnu::noinline]] void RunPrivilegedInstruction() { __asm__ volatile("hlt"); }

[[gnu::noinline]] void StepOneInstruction() {
#if defined(__x86_64__)
  __asm__ volatile("pushfq\n\torq $0x100, (%%rsp)\n\tpopfq\n\tnop" ::: "memory", "cc");
#else
  __asm__ volatile("pushfl\n\torl $0x100, (%%esp)\n\tpopfl\n\tnop" ::: "memory", "cc");
#endif
}

// In the program's mode, which the software form leaves the x87 without.
[[gnu::noinline]] void OverflowTheRegisterStack() {
  LoadControlWord(0x1332);
  __asm__ volatile("fld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\tfwait" :::
                       "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
}

// Underflow and denormal operands never fault in the program's mode, in
// either form of its arithmetic: these two raise them on the x87 itself,
// with the mode changed, to reach their rows of the trap table.
[[gnu::noinline]] void UnderflowWithUnderflowUnmasked() {
  LoadControlWord(0x1322);
  LongDoubleSink = Smallest * Smallest;
  __asm__ volatile("fwait" ::: "memory");
}

[[gnu::noinline]] void LoadDenormalWithDenormalUnmasked() {
  LoadControlWord(0x1330);
  LongDoubleSink = static_cast<long double>(DoubleDenormal) + 1;
  __asm__ volatile("fwait" ::: "memory");
}

[[gnu::noinline]] void HitBreakpoint() { __asm__ volatile("int3"); }

[[gnu::noinline]] void FaultWithoutFramePointer() { __asm__ volatile("xorl %ebp, %ebp\n\tud2"); }

#elif defined(__aarch64__)

[[gnu::noinline]] void RunIllegalInstruction() { __asm__ volatile("udf #0"); }

// The interrupt mask, which user code may not touch (Linux leaves it so).
[[gnu::noinline]] void RunPrivilegedInstruction() { __asm__ volatile("msr daifset, #2"); }

[[gnu::noinline]] void HitBreakpoint() { __asm__ volatile("brk #0"); }

[[gnu::noinline]] void FaultWithoutFramePointer() { __asm__ volatile("mov x29, #0\n\tudf #0"); }

#elif defined(__riscv)

[[gnu::noinline]] void RunIllegalInstruction() { __asm__ volatile("unimp"); }

// A machine-mode register, out of reach of user code.
[[gnu::noinline]] void RunPrivilegedInstruction() { __asm__ volatile("csrr t0, mstatus" ::: "t0"); }

[[gnu::noinline]] void HitBreakpoint() { __asm__ volatile("ebreak"); }

[[gnu::noinline]] void FaultWithoutFramePointer() { __asm__ volatile("li s0, 0\n\tunimp"); }

#elif defined(__s390x__)

// Operation code 0 is no instruction.  Linux gives no breakpoint to a
// process that is not being traced: the opcode debuggers use is illegal.
[[gnu::noinline]] void RunIllegalInstruction() { __asm__ volatile(".short 0"); }

// Purge TLB: supervisor state only.
[[gnu::noinline]] void RunPrivilegedInstruction() { __asm__ volatile("ptlb"); }

[[gnu::noinline]] void FaultWithoutFramePointer() { __asm__ volatile("lghi %r11, 0\n\t.short 0"); }

#endif

}  // namespace
