// The software form of extended.h: the format as soft_float.h computes it,
// with no floating-point instruction.  Each operation that the x87 runs as a
// waiting instruction first hands a fault left pending by an earlier one to
// the format's delivery (SoftFaultDelivery); so do ExtWaitFaults and the
// store.  Included by extended.h only.
#pragma once

#include <cstdint>
#include <cstring>

#include "extended/soft_float.h"

typedef SoftExtended Extended;

// Where the processor would raise the fault: the delivery is called from
// the routine that computes (every operation here is inlined into it), so
// the call's return point lies in that routine and the delivery finds its
// frame.  Through a pointer: the runtime, above this layer, installs it.
EXT_INLINE void ExtWaitFaults() {
  if (SoftPendingFault != SoftFaultNone) SoftFaultDelivery();
}
// The operation that computed the value has written the pending fault
// before this reads it.
EXT_INLINE void ExtWaitFaults(Extended) { ExtWaitFaults(); }

// The rounded operations, the comparisons and the exact conversion from an
// integer, each a waiting step.
EXT_INLINE Extended ExtAdd(Extended a, Extended b) { ExtWaitFaults(); return SoftAdd(a, b); }
EXT_INLINE Extended ExtSub(Extended a, Extended b) { ExtWaitFaults(); return SoftSub(a, b); }
EXT_INLINE Extended ExtMul(Extended a, Extended b) { ExtWaitFaults(); return SoftMul(a, b); }
EXT_INLINE Extended ExtDiv(Extended a, Extended b) { ExtWaitFaults(); return SoftDiv(a, b); }
EXT_INLINE Extended ExtNeg(Extended a) { ExtWaitFaults(); return SoftNeg(a); }

EXT_INLINE bool ExtLess(Extended a, Extended b) { ExtWaitFaults(); return SoftLess(a, b); }
EXT_INLINE bool ExtGreater(Extended a, Extended b) { ExtWaitFaults(); return SoftGreater(a, b); }
EXT_INLINE bool ExtGreaterEqual(Extended a, Extended b) { ExtWaitFaults(); return SoftGreaterEqual(a, b); }
EXT_INLINE bool ExtEqual(Extended a, Extended b) { ExtWaitFaults(); return SoftEqual(a, b); }

EXT_INLINE Extended ExtFromInt(int32_t value) { ExtWaitFaults(); return SoftFromInt32(value); }

// The value with the given sign-and-exponent word and significand, as the
// format stores it: here the pattern itself.
constexpr Extended ExtFromPattern(uint16_t signAndExponent, uint64_t significand) {
  return Extended{significand, signAndExponent};
}

EXT_INLINE Extended ExtTrunc(Extended x) { ExtWaitFaults(); return SoftTrunc(x); }

// trunc(x) as an integer, for a value known to lie well inside the 32-bit
// range (a decimal digit); beyond it, as the x87 does.
EXT_INLINE int32_t ExtDigit(Extended x) { return SoftIntegralToInt32(ExtTrunc(x)); }

EXT_INLINE ExtendedBits ExtBits(Extended x) { return x; }

EXT_INLINE Extended ExtFromDouble(double value) {
  ExtWaitFaults();
  uint64_t bits;
  memcpy(&bits, &value, sizeof bits);
  return SoftFromDouble(bits);
}

// A value beyond the double range leaves the variable as it was and leaves
// the overflow fault pending, for the next operation or ExtWaitFaults.
EXT_INLINE void ExtStoreDouble(double* target, Extended value) {
  ExtWaitFaults();
  uint64_t bits;
  if (SoftStoreDouble(value, &bits)) memcpy(target, &bits, sizeof bits);
}

// No unit to reset: the status is cleared as FNINIT clears it, and a
// pending fault dropped.
EXT_INLINE void ExtResetUnit(uint16_t) { SoftResetStatus(); }

EXT_INLINE void ExtSetFaultDelivery(SoftFaultDeliveryRoutine deliver) { SoftFaultDelivery = deliver; }
