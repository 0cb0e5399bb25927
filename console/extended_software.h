// The software form of extended.h: the format as soft_extended.h computes
// it, with no floating-point instruction.  Each operation that the x87 runs
// as a waiting instruction first delivers a fault left pending by an
// earlier one, through the same trap path as a processor fault (see
// SoftDeliverFault); so do ExtWaitFaults and the store.  The busiest
// operations take their common cases inline (soft_common_case.h).  Included
// by extended.h only.
#pragma once

#include <cstdint>
#include <cstring>

#include "console/soft_common_case.h"
#include "console/soft_extended.h"

typedef SoftExtended Extended;

// Raises the pending fault as the processor would have at this point: the
// trap filter gets its exception code, the instruction a code address in
// the routine that called this one and that routine's frame.  Returns only
// if nothing is pending.  Never inlined: its return point and its caller's
// frame record are what it reports.
[[gnu::noinline]] void SoftDeliverFault();

EXT_INLINE void ExtWaitFaults() {
  if (SoftPendingException != 0) SoftDeliverFault();
}

// The rounded operations, the comparisons and the exact conversion from an
// integer, each a waiting step.
EXT_INLINE Extended ExtAdd(Extended a, Extended b) { ExtWaitFaults(); return SoftAddSigned(a, b, false); }
EXT_INLINE Extended ExtSub(Extended a, Extended b) { ExtWaitFaults(); return SoftAddSigned(a, b, true); }
EXT_INLINE Extended ExtMul(Extended a, Extended b) { ExtWaitFaults(); return SoftMultiply(a, b); }
EXT_INLINE Extended ExtDiv(Extended a, Extended b) { ExtWaitFaults(); return SoftDiv(a, b); }
EXT_INLINE Extended ExtNeg(Extended a) { ExtWaitFaults(); return SoftNeg(a); }

EXT_INLINE bool ExtLess(Extended a, Extended b) { ExtWaitFaults(); return SoftLess(a, b); }
EXT_INLINE bool ExtGreater(Extended a, Extended b) { ExtWaitFaults(); return SoftGreater(a, b); }
EXT_INLINE bool ExtGreaterEqual(Extended a, Extended b) { ExtWaitFaults(); return SoftGreaterEqual(a, b); }
EXT_INLINE bool ExtEqual(Extended a, Extended b) { ExtWaitFaults(); return SoftEqual(a, b); }

EXT_INLINE Extended ExtFromInt(int32_t value) { ExtWaitFaults(); return SoftFromInteger(value); }

// The value with the given sign-and-exponent word and significand, as the
// format stores it: here the pattern itself.
constexpr Extended ExtFromPattern(uint16_t signAndExponent, uint64_t significand) {
  return Extended{significand, signAndExponent};
}

EXT_INLINE Extended ExtTrunc(Extended x) { ExtWaitFaults(); return SoftTrunc(x); }

// trunc(x) as an integer, for a value known to lie well inside the 32-bit
// range (a decimal digit).
EXT_INLINE int32_t ExtDigit(Extended x) {
  const Extended t = ExtTrunc(x);
  const int32_t exponent = t.signAndExponent & 0x7FFF;
  if (exponent < 16383) return 0;
  const int32_t magnitude = static_cast<int32_t>(t.significand >> (16383 + 63 - exponent));
  return (t.signAndExponent & 0x8000) != 0 ? -magnitude : magnitude;
}

EXT_INLINE ExtendedBits ExtBits(Extended x) { return x; }

EXT_INLINE Extended ExtFromDouble(double value) {
  ExtWaitFaults();
  uint64_t bits;
  memcpy(&bits, &value, sizeof bits);
  return SoftWidenDouble(bits);
}

// A value beyond the double range leaves the variable as it was and leaves
// the overflow fault pending, for the next operation or ExtWaitFaults.
EXT_INLINE void ExtStoreDouble(double* target, Extended value) {
  ExtWaitFaults();
  uint64_t bits;
  memcpy(&bits, target, sizeof bits);
  SoftRoundToDouble(&bits, value);
  memcpy(target, &bits, sizeof bits);
}

// No unit to reset: the software status is SoftResetStatus's.
EXT_INLINE void ExtResetUnit(uint16_t) {}
