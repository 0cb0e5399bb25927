// Division of software extended values: 128 quotient bits and a sticky
// remainder, rounded once.  The whole operation out of line, its common case
// of two normal numbers first.
#pragma once

#include "extended/soft_round_pack.h"

[[gnu::always_inline]] inline SoftExtended SoftDivideMagnitudes(bool negative, SoftUnpacked x, SoftUnpacked y) {
  uint64_t dividend = x.significand;
  const uint64_t divisor = y.significand;
  int32_t exponent = x.exponent - y.exponent + SoftBias;
  // 128 quotient bits below the leading one, and the remainder as sticky.
  SoftWide quotient;
  uint64_t remainder;
  if (dividend >= divisor) {
    dividend -= divisor;  // the integer bit of a quotient in [1, 2)
    const uint64_t first = SoftQuotient(dividend, 0, divisor, &remainder);
    const uint64_t second = SoftQuotient(remainder, 0, divisor, &remainder);
    quotient.high = SoftIntegerBit | (first >> 1);
    quotient.low = (first << 63) | (second >> 1) | (second & 1) | (remainder != 0);
  } else {
    quotient.high = SoftQuotient(dividend, 0, divisor, &remainder);
    quotient.low = SoftQuotient(remainder, 0, divisor, &remainder);
    quotient.low |= remainder != 0;
    --exponent;
  }
  return SoftRoundPack(negative, exponent, quotient);
}

// a / b with an operand that is no normal number: the rules for NaNs,
// unsupported encodings, infinities, zeros and denormals.  Out of line, so
// that the common case pays nothing for it.
[[gnu::noinline]] inline SoftExtended SoftDivideAnyOperands(SoftExtended a, SoftExtended b, bool negative) {
  SoftExtended result;
  if (SoftNaNOperands(a, b, &result)) return result;
  const SoftClass ca = SoftClassOf(a), cb = SoftClassOf(b);
  if (ca == SoftClassInfinity) {
    if (cb == SoftClassInfinity) {
      SoftRaise(SoftFlagInvalid);
      return SoftDefaultNaN();
    }
    SoftNoteDenormals(a, b);
    return SoftInfinityOf(negative);
  }
  if (cb == SoftClassInfinity) {
    SoftNoteDenormals(a, b);
    return SoftZeroOf(negative);
  }
  if (cb == SoftClassZero) {
    if (ca == SoftClassZero) {
      SoftRaise(SoftFlagInvalid);
      return SoftDefaultNaN();
    }
    SoftRaise(SoftFlagZeroDivide);
    return SoftInfinityOf(negative);
  }
  SoftNoteDenormals(a, b);
  if (ca == SoftClassZero) return SoftZeroOf(negative);
  return SoftDivideMagnitudes(negative, SoftUnpack(a), SoftUnpack(b));
}

[[gnu::noinline]] inline SoftExtended SoftDiv(SoftExtended a, SoftExtended b) {
  const bool negative = SoftIsNegative(a) != SoftIsNegative(b);
  if (!SoftIsNormal(a) || !SoftIsNormal(b)) return SoftDivideAnyOperands(a, b, negative);
  return SoftDivideMagnitudes(negative, SoftUnpack(a), SoftUnpack(b));
}
