// Addition and subtraction of software extended values, and the sign flip.
#include "console/soft_format.h"

namespace {

// a + b, with b's sign flipped first when `negateB` (but not a NaN's: FSUB
// gives a NaN operand back as it is).
SoftExtended AddSigned(SoftExtended a, SoftExtended b, bool negateB) {
  SoftExtended result;
  if (SoftNaNOperands(a, b, &result)) return result;
  const SoftClass ca = SoftClassOf(a), cb = SoftClassOf(b);
  const bool aNegative = SoftIsNegative(a);
  const bool bNegative = SoftIsNegative(b) != negateB;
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

  SoftUnpacked x, y;
  if (cb == SoftClassZero) {
    x = SoftUnpack(a);
    return SoftRoundPack(aNegative, x.exponent, SoftWide{x.significand, 0});
  }
  if (ca == SoftClassZero) {
    y = SoftUnpack(b);
    return SoftRoundPack(bNegative, y.exponent, SoftWide{y.significand, 0});
  }
  x = SoftUnpack(a);
  y = SoftUnpack(b);
  x.negative = aNegative;
  y.negative = bNegative;
  // x the larger magnitude.
  if (y.exponent > x.exponent || (y.exponent == x.exponent && y.significand > x.significand)) {
    const SoftUnpacked t = x;
    x = y;
    y = t;
  }
  const SoftWide big = {x.significand, 0};
  const SoftWide small = SoftShiftRightJam(SoftWide{y.significand, 0}, x.exponent - y.exponent);
  int32_t exponent = x.exponent;
  SoftWide sum;
  if (x.negative == y.negative) {
    sum.low = big.low + small.low;
    sum.high = big.high + small.high + (sum.low < big.low ? 1 : 0);
    if (sum.high < big.high) {  // carried out of bit 127
      sum = SoftShiftRightJam(sum, 1);
      sum.high |= SoftIntegerBit;
      ++exponent;
    }
  } else {
    sum.low = big.low - small.low;
    sum.high = big.high - small.high - (big.low < small.low ? 1 : 0);
    if (sum.high == 0 && sum.low == 0) return SoftZeroOf(false);  // x − x is +0 to nearest
    const int32_t shift = SoftWideLeadingZeros(sum);
    sum = SoftShiftLeft(sum, shift);
    exponent -= shift;
  }
  return SoftRoundPack(x.negative, exponent, sum);
}

}  // namespace

SoftExtended SoftAdd(SoftExtended a, SoftExtended b) { return AddSigned(a, b, false); }
SoftExtended SoftSub(SoftExtended a, SoftExtended b) { return AddSigned(a, b, true); }

SoftExtended SoftNeg(SoftExtended a) {
  a.signAndExponent = static_cast<uint16_t>(a.signAndExponent ^ SoftSignBit);
  return a;
}
