// Multiplication of software extended values.
#include "console/soft_format.h"

namespace {

[[gnu::always_inline]] inline SoftExtended MultiplyMagnitudes(bool negative, SoftUnpacked x, SoftUnpacked y) {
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
[[gnu::noinline]] SoftExtended MultiplyAnyOperands(SoftExtended a, SoftExtended b, bool negative) {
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
  return MultiplyMagnitudes(negative, SoftUnpack(a), SoftUnpack(b));
}

}  // namespace

SoftExtended SoftMul(SoftExtended a, SoftExtended b) {
  const bool negative = SoftIsNegative(a) != SoftIsNegative(b);
  if (!SoftIsNormal(a) || !SoftIsNormal(b)) {
    // A zero and a normal number, as the first digit of a number meets them.
    if ((SoftIsZero(a) && SoftIsNormal(b)) || (SoftIsZero(b) && SoftIsNormal(a))) return SoftZeroOf(negative);
    return MultiplyAnyOperands(a, b, negative);
  }
  return MultiplyMagnitudes(negative, SoftUnpack(a), SoftUnpack(b));
}
