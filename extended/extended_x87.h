// The x87 form of extended.h: the processor's own `long double`, its faults
// raised by the x87 itself.  Included by extended.h only.
#pragma once

#include <cfloat>
#include <cstdint>
#include <cstring>

#if !(defined(__x86_64__) || defined(__i386__))
#error "stakecalc needs the x87 80-bit extended format: build for x86 or x86-64"
#endif
static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && LDBL_MIN_EXP == -16381,
              "long double must be the x87 extended format: 64-bit significand, 15-bit exponent");

typedef long double Extended;

// The rounded operations.  Written as functions so that each one is a single
// step in the source; the compiler keeps x87 long double steps as written
// (no contraction, no fast-math).
EXT_INLINE Extended ExtAdd(Extended a, Extended b) { return a + b; }
EXT_INLINE Extended ExtSub(Extended a, Extended b) { return a - b; }
EXT_INLINE Extended ExtMul(Extended a, Extended b) { return a * b; }
EXT_INLINE Extended ExtDiv(Extended a, Extended b) { return a / b; }
EXT_INLINE Extended ExtNeg(Extended a) { return -a; }

// Exact comparisons.
EXT_INLINE bool ExtLess(Extended a, Extended b) { return a < b; }
EXT_INLINE bool ExtGreater(Extended a, Extended b) { return a > b; }
EXT_INLINE bool ExtGreaterEqual(Extended a, Extended b) { return a >= b; }
EXT_INLINE bool ExtEqual(Extended a, Extended b) { return a == b; }

// Exact conversion from an integer.
EXT_INLINE Extended ExtFromInt(int32_t value) { return static_cast<Extended>(value); }

// The value with the given sign-and-exponent word and significand (the
// explicit integer bit included), as the format stores it.  Only for normal
// finite patterns and zero; built by exact scaling, so it is a constant
// expression.
constexpr Extended ExtFromPattern(uint16_t signAndExponent, uint64_t significand) {
  Extended value = static_cast<Extended>(significand);
  int power = (signAndExponent & 0x7FFF) - 16383 - 63;
  for (; power > 0; --power) value *= 2;
  for (; power < 0; ++power) value /= 2;
  return (signAndExponent & 0x8000) ? -value : value;
}

// The integer part toward zero, exactly: the x87 rounds toward zero with
// every fault masked for this one step, and the control word found is
// loaded again before anything else runs.
EXT_INLINE Extended ExtTrunc(Extended x) {
  uint16_t found;
  uint16_t chop;
  __asm__ volatile(
      "fnstcw %1\n\t"
      "movzwl %1, %%eax\n\t"
      "orl $0x0C3F, %%eax\n\t"
      "movw %%ax, %2\n\t"
      "fldcw %2\n\t"
      "frndint\n\t"
      "fldcw %1"
      : "+t"(x), "=m"(found), "=m"(chop)
      :
      : "eax", "cc");
  return x;
}

// trunc(x) as an integer, for a value known to lie well inside the 32-bit
// range (a decimal digit).
EXT_INLINE int32_t ExtDigit(Extended x) { return static_cast<int32_t>(ExtTrunc(x)); }

// The stored bits: the ten bytes of the register image.
EXT_INLINE ExtendedBits ExtBits(Extended x) {
  ExtendedBits bits;
  memcpy(&bits.significand, &x, sizeof bits.significand);
  memcpy(&bits.signAndExponent, reinterpret_cast<const uint8_t*>(&x) + 8, sizeof bits.signAndExponent);
  return bits;
}

// Widening a stored double is exact.
EXT_INLINE Extended ExtFromDouble(double value) { return static_cast<Extended>(value); }

// Rounds to double and stores into the variable itself with one x87 store.
// A value beyond the double range leaves the variable as it was and raises
// the overflow fault, which the x87 delivers at its next waiting instruction
// (see ExtWaitFaults): the compiler must not copy the result through an SSE
// temporary, where the fault would be lost and garbage stored.
// The target is read as well as written ("+m"): an earlier store to it must
// stay, as the value an overflowing store leaves.
EXT_INLINE void ExtStoreDouble(double* target, Extended value) {
  __asm__ volatile("fstpl %0" : "+m"(*target) : "t"(value) : "st");
}

// Delivers a fault that an earlier x87 step left pending, here and now.
// Written where an algorithm's next floating-point step stands, so that the
// place of delivery never depends on code generation.  The "memory" clobber
// keeps it after the stores before it, but not after arithmetic kept in
// registers: the step that computes a value the wait guards can move past
// it, unless the value is an operand of the wait (the second form).
EXT_INLINE void ExtWaitFaults() { __asm__ volatile("fwait" ::: "memory"); }
EXT_INLINE void ExtWaitFaults(Extended guarded) { __asm__ volatile("fwait" : : "f"(guarded) : "memory"); }

// FNINIT, then FLDCW `controlWord`.  FNINIT does not wait, so a pending
// fault is dropped rather than raised.
EXT_INLINE void ExtResetUnit(uint16_t controlWord) {
  __asm__ volatile("fninit\n\tfldcw %0"
                   :
                   : "m"(controlWord)
                   : "memory", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
}

// The processor delivers its own faults: nothing to install.
EXT_INLINE void ExtSetFaultDelivery(SoftFaultDeliveryRoutine) {}
