// Addition and subtraction of software extended values, and the sign flip.
#include "console/soft_common_case.h"

// a + b with an operand that is no normal number (b's sign already in
// bNegative): the rules for NaNs (FSUB gives a NaN operand back as it is),
// unsupported encodings, infinities, zeros and denormals.  Out of line, so
// that the common case pays nothing for it.
SoftExtended SoftAddAnyOperands(SoftExtended a, SoftExtended b, bool aNegative, bool bNegative) {
  SoftExtended result;
  if (SoftNaNOperands(a, b, &result)) return result;
  const SoftClass ca = SoftClassOf(a), cb = SoftClassOf(b);
  if (ca == SoftClassInfinity || cb == SoftClassInfinity) {
    if (ca == SoftClassInfinity && cb == SoftClassInfinity && aNegative != bNegative) {
      SoftRaise(SoftFlagInvalid);
      return SoftDefaultNaN();
    }
    SoftNoteDenormals(a, b);
    return SoftInfinityOf(ca == SoftClassInfinity ? aNegative : bNegative);
  }
  SoftNoteDenormals(a, b);
  if (ca == SoftClassZero && cb == SoftClassZero) return SoftZeroOf(aNegative && bNegative);
  if (cb == SoftClassZero) {
    const SoftUnpacked x = SoftUnpack(a);
    return SoftRoundPack(aNegative, x.exponent, SoftWide{x.significand, 0});
  }
  if (ca == SoftClassZero) {
    const SoftUnpacked y = SoftUnpack(b);
    return SoftRoundPack(bNegative, y.exponent, SoftWide{y.significand, 0});
  }
  return SoftAddMagnitudes(SoftSigned(a, aNegative), SoftSigned(b, bNegative));
}

SoftExtended SoftAdd(SoftExtended a, SoftExtended b) { return SoftAddSigned(a, b, false); }
SoftExtended SoftSub(SoftExtended a, SoftExtended b) { return SoftAddSigned(a, b, true); }

SoftExtended SoftNeg(SoftExtended a) {
  a.signAndExponent = static_cast<uint16_t>(a.signAndExponent ^ SoftSignBit);
  return a;
}
