// Division of software extended values: the 64 quotient bits the result
// keeps, and the remainder for the rounding, rounded once.  The common
// case inline, the whole operation beside it out of line.
#pragma once

#include "extended/soft_round_pack.h"

// The bits below a quotient's last, for SoftRoundPack, from the remainder
// left beside it: the half bit when remainder / divisor ≥ 1/2, and the
// lowest bit (sticky) when anything is left, which is never exactly one
// half: dividend·2^64 = q·divisor + divisor/2 would make 2^65·dividend =
// (2q + 1)·divisor, a divisor holding every factor 2 of 2^65·dividend,
// more than 64 bits hold.  The same rounding as the next 64 quotient bits
// would give, and one division fewer.
inline uint64_t SoftQuotientTail(uint64_t remainder, uint64_t divisor) {
  if (remainder == 0) return 0;
  // 2·remainder ≥ divisor, without overflow.
  return (remainder >= divisor - remainder ? SoftIntegerBit : 0) | 1;
}

[[gnu::always_inline]] inline SoftExtended SoftDivideMagnitudes(bool negative, SoftUnpacked x, SoftUnpacked y) {
  const uint64_t dividend = x.significand;
  const uint64_t divisor = y.significand;
  int32_t exponent = x.exponent - y.exponent + SoftBias;
  // The 64 bits the result keeps, and below them the half bit and the
  // sticky bit.
  SoftWide quotient;
  uint64_t remainder;
  if (dividend >= divisor) {
    // A quotient in [1, 2): its integer bit, then (dividend − divisor)·2^64 /
    // divisor, of which the lowest bit is the half bit.
    const uint64_t fraction = SoftQuotient(dividend - divisor, 0, divisor, &remainder);
    quotient.high = SoftIntegerBit | (fraction >> 1);
    quotient.low = (fraction << 63) | (remainder != 0 ? 1 : 0);
  } else {
    // In [1/2, 1): dividend·2^64 / divisor has its top bit set.
    quotient.high = SoftQuotient(dividend, 0, divisor, &remainder);
    quotient.low = SoftQuotientTail(remainder, divisor);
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

// a / b, any operands.
[[gnu::noinline]] inline SoftExtended SoftDivideAny(SoftExtended a, SoftExtended b) {
  const bool negative = SoftIsNegative(a) != SoftIsNegative(b);
  if (!SoftIsNormal(a) || !SoftIsNormal(b)) return SoftDivideAnyOperands(a, b, negative);
  return SoftDivideMagnitudes(negative, SoftUnpack(a), SoftUnpack(b));
}

// a / b.  Inline for two normal numbers and a divisor whose low half is
// zero, as every power of ten up to 10^9 that the conversions divide by:
// a quotient of two plain 64-bit divisions (SoftQuotient).
inline SoftExtended SoftDiv(SoftExtended a, SoftExtended b) {
  if (!SoftIsNormal(a) || !SoftIsNormal(b) || (b.significand & 0xFFFFFFFFu) != 0) return SoftDivideAny(a, b);
  return SoftDivideMagnitudes(SoftIsNegative(a) != SoftIsNegative(b), SoftUnpack(a), SoftUnpack(b));
}
