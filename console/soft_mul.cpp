// Multiplication of software extended values.
#include "console/soft_format.h"

SoftExtended SoftMul(SoftExtended a, SoftExtended b) {
  SoftExtended result;
  if (SoftNaNOperands(a, b, &result)) return result;
  const SoftClass ca = SoftClassOf(a), cb = SoftClassOf(b);
  const bool negative = SoftIsNegative(a) != SoftIsNegative(b);
  if (ca == SoftClassInfinity || cb == SoftClassInfinity) {
    if (ca == SoftClassZero || cb == SoftClassZero) {
      SoftRaise(SoftFlagInvalid);
      return SoftDefaultNaN();
    }
    SoftNoteDenormals(a, b);
    return SoftInfinityOf(negative);
  }
  SoftNoteDenormals(a, b);
  if (ca == SoftClassZero || cb == SoftClassZero) return SoftZeroOf(negative);

  const SoftUnpacked x = SoftUnpack(a), y = SoftUnpack(b);
  SoftWide product = SoftProduct(x.significand, y.significand);
  int32_t exponent = x.exponent + y.exponent - SoftBias + 1;
  if ((product.high & SoftIntegerBit) == 0) {
    product = SoftShiftLeft(product, 1);
    --exponent;
  }
  return SoftRoundPack(negative, exponent, product);
}
