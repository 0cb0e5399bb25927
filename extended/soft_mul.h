// Multiplication of software extended values: the full 128-bit product
// rounded once; the common case of two normal numbers inline, the full rules
// beside it out of line.
#pragma once

#include "extended/soft_round_pack.h"

inline SoftExtended SoftMultiplyMagnitudes(bool negative, SoftUnpacked x, SoftUnpacked y) {
  SoftWide product = SoftProduct(x.significand, y.significand);
  int32_t exponent = x.exponent + y.exponent - SoftBias + 1;
  if ((product.high & SoftIntegerBit) == 0) {
    product = SoftShiftLeft(product, 1);
    --exponent;
  }
  return SoftRoundPack(negative, exponent, product);
}

// a × b with an operand that is no normal number: the rules for NaNs,
// unsupported encodings, infinities, zeros and denormals.  Out of line, so
// that the common case pays nothing for it.
[[gnu::noinline]] inline SoftExtended SoftMultiplyAnyOperands(SoftExtended a, SoftExtended b, bool negative) {
  SoftExtended result;
  if (SoftNaNOperands(a, b, &result)) return result;
  const SoftClass ca = SoftClassOf(a), cb = SoftClassOf(b);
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
  return SoftMultiplyMagnitudes(negative, SoftUnpack(a), SoftUnpack(b));
}

// a × b.
inline SoftExtended SoftMul(SoftExtended a, SoftExtended b) {
  const bool negative = SoftIsNegative(a) != SoftIsNegative(b);
  if (!SoftIsNormal(a) || !SoftIsNormal(b)) {
    // A zero and a normal number, as the first digit of a number meets them.
    if ((SoftIsZero(a) && SoftIsNormal(b)) || (SoftIsZero(b) && SoftIsNormal(a)))
      return SoftZeroOf(negative);
    return SoftMultiplyAnyOperands(a, b, negative);
  }
  return SoftMultiplyMagnitudes(negative, SoftUnpack(a), SoftUnpack(b));
}
