// The x86-64 and i386 fault triggers of the trap probes (fault_triggers.h,
// which includes this through the processor's header): the instructions of
// those every processor has, and the routines of their own.
#pragma once

#include <cfloat>
#include <cstdint>

#define STAKECALC_TEST_ILLEGAL_INSTRUCTION "ud2"
#define STAKECALC_TEST_PRIVILEGED_INSTRUCTION "hlt"
#define STAKECALC_TEST_BREAKPOINT_INSTRUCTION "int3"

namespace {

volatile double DoubleDenormal = 4.9e-324;
volatile long double Smallest = LDBL_MIN;
volatile long double LongDoubleSink;

void LoadControlWord(uint16_t word) { __asm__ volatile("fldcw %0" : : "m"(word)); }

[[maybe_unused]] uint32_t ReadControlWord() {
  uint16_t word;
  __asm__ volatile("fnstcw %0" : "=m"(word));
  return word;
}

[[maybe_unused]] uint32_t ReadSimdControl() {
  uint32_t word;
  __asm__ volatile("stmxcsr %0" : "=m"(word));
  return word;
}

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

#if defined(__i386__)
// INTO and BOUND, which x86-64 lacks.  Read through volatiles, so that no
// optimiser computes a fault away.
volatile int Largest32 = 0x7FFFFFFF;
// The bounds BOUND checks against: 0 to 9.
volatile int32_t Bounds[2] = {0, 9};

[[gnu::noinline]] void OverflowWithInto() {
  int sum = Largest32;
  __asm__ volatile("addl $1, %0\n\tinto" : "+r"(sum) : : "cc");
  IntegerSink = sum;
}

[[gnu::noinline]] void IndexBeyondBound() {
  int index = Ten;
  __asm__ volatile("boundl %0, %1" : : "r"(index), "m"(Bounds));
}
#endif

}  // namespace
