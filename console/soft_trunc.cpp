// Truncation toward zero of a software extended value, and the fraction
// left beside it.
#include "console/soft_format.h"

SoftExtended SoftTrunc(SoftExtended x) {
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
  // Magnitude below 1, denormals included. Zeros have already returned, so the result is always
  // inexact; the sign stays, and -0.5 gives -0.
  if (exponent < SoftBias) {
    SoftRaise(SoftFlagPrecision);
    return SoftZeroOf(SoftIsNegative(x));
  }
  // For 2.5 the exponent is 16384, so 62 bits are fraction; clearing bit 61 leaves 2. At most 63
  // bits are cleared, so the integer bit survives and nothing needs renormalising.
  const int32_t fractionBits = SoftBias + 63 - exponent;
  if (fractionBits <= 0) return x;
  const uint64_t fraction = x.significand & ((uint64_t{1} << fractionBits) - 1);
  if (fraction != 0) SoftRaise(SoftFlagPrecision);
  x.significand -= fraction;
  return x;
}

SoftExtended SoftFrac(SoftExtended x) { return SoftSub(x, SoftTrunc(x)); }
