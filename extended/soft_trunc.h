// Truncation toward zero of a software extended value, as FRNDINT under chop
// with every fault masked (the control word loaded again afterwards unmasks
// an invalid operation that the step flagged, so that one is left pending),
// and the fraction left beside it.  Out of line.
#pragma once

#include "extended/soft_add.h"

[[gnu::noinline]] inline SoftExtended SoftTrunc(SoftExtended x) {
  switch (SoftClassOf(x)) {
    case SoftClassUnsupported:
      SoftRaise(SoftFlagInvalid);
      return SoftDefaultNaN();
    case SoftClassSignalingNaN:
      SoftRaise(SoftFlagInvalid);
      x.significand |= SoftQuietBit;
      return x;
    case SoftClassQuietNaN:
    case SoftClassInfinity:
    case SoftClassZero:
      return x;
    case SoftClassFinite:
      break;
  }
  if (SoftIsDenormal(x)) SoftRaise(SoftFlagDenormal);
  const int32_t exponent = x.signAndExponent & 0x7FFF;
  if (exponent < SoftBias) {
    SoftRaise(SoftFlagPrecision);
    return SoftZeroOf(SoftIsNegative(x));
  }
  const int32_t fractionBits = SoftBias + 63 - exponent;
  if (fractionBits <= 0) return x;
  const uint64_t fraction = x.significand & ((uint64_t{1} << fractionBits) - 1);
  if (fraction != 0) SoftRaise(SoftFlagPrecision);
  x.significand -= fraction;
  return x;
}

// x - trunc(x), as the program computes it.
inline SoftExtended SoftFrac(SoftExtended x) { return SoftSub(x, SoftTrunc(x)); }
