// The common cases of the busiest software extended operations, inline:
// add, sub and mul of two normal numbers with a normal result, the
// conversions from int32 and double, and the store of a normal double.
// extended_software.h builds its operations on these, so that the
// conversions' arithmetic compiles to straight integer code; every other
// case goes out of line, to the x87's full rules.
#pragma once

#include "console/soft_format.h"

// The full rules, for an operand that is not a normal number (b's sign in
// bNegative, already flipped for a subtraction).
SoftExtended SoftAddAnyOperands(SoftExtended a, SoftExtended b, bool aNegative, bool bNegative);
SoftExtended SoftMultiplyAnyOperands(SoftExtended a, SoftExtended b, bool negative);

// x + y, finite and non-zero, each with its own sign.
inline SoftExtended SoftAddMagnitudes(SoftUnpacked x, SoftUnpacked y) {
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

inline SoftUnpacked SoftSigned(SoftExtended a, bool negative) {
  SoftUnpacked x = SoftUnpack(a);
  x.negative = negative;
  return x;
}

// a + b, with b's sign flipped first when `negateB`.
inline SoftExtended SoftAddSigned(SoftExtended a, SoftExtended b, bool negateB) {
  const bool aNegative = SoftIsNegative(a);
  const bool bNegative = SoftIsNegative(b) != negateB;
  if (!SoftIsNormal(a) || !SoftIsNormal(b)) {
    // A zero and a normal number, as the first digit of a number meets
    // them: the number, exactly.
    if (SoftIsZero(a) && SoftIsNormal(b))
      return SoftMake(bNegative, static_cast<uint16_t>(b.signAndExponent & 0x7FFF), b.significand);
    if (SoftIsZero(b) && SoftIsNormal(a)) return a;
    return SoftAddAnyOperands(a, b, aNegative, bNegative);
  }
  return SoftAddMagnitudes(SoftSigned(a, aNegative), SoftSigned(b, bNegative));
}

inline SoftExtended SoftMultiplyMagnitudes(bool negative, SoftUnpacked x, SoftUnpacked y) {
  SoftWide product = SoftProduct(x.significand, y.significand);
  int32_t exponent = x.exponent + y.exponent - SoftBias + 1;
  if ((product.high & SoftIntegerBit) == 0) {
    product = SoftShiftLeft(product, 1);
    --exponent;
  }
  return SoftRoundPack(negative, exponent, product);
}

// a × b.
inline SoftExtended SoftMultiply(SoftExtended a, SoftExtended b) {
  const bool negative = SoftIsNegative(a) != SoftIsNegative(b);
  if (!SoftIsNormal(a) || !SoftIsNormal(b)) {
    // A zero and a normal number, as the first digit of a number meets them.
    if ((SoftIsZero(a) && SoftIsNormal(b)) || (SoftIsZero(b) && SoftIsNormal(a)))
      return SoftZeroOf(negative);
    return SoftMultiplyAnyOperands(a, b, negative);
  }
  return SoftMultiplyMagnitudes(negative, SoftUnpack(a), SoftUnpack(b));
}

// FILD m32: exact.
inline SoftExtended SoftFromInteger(int32_t value) {
  if (value == 0) return SoftZeroOf(false);
  const bool negative = value < 0;
  const uint64_t magnitude = negative ? 0u - static_cast<uint64_t>(static_cast<int64_t>(value))
                                      : static_cast<uint64_t>(value);
  const int32_t shift = SoftLeadingZeros(magnitude);
  return SoftMake(negative, static_cast<uint16_t>(SoftBias + 63 - shift), magnitude << shift);
}

// FLD m64: exact.  A normal double here, the rest out of line.
inline SoftExtended SoftWidenDouble(uint64_t doubleBits) {
  const uint32_t field = static_cast<uint32_t>(doubleBits >> 52) & 0x7FF;
  if (field - 1 >= 0x7FE) return SoftFromDouble(doubleBits);  // zero, denormal, infinity, NaN
  return SoftMake((doubleBits >> 63) != 0, static_cast<uint16_t>(field + SoftBias - 1023),
                  SoftIntegerBit | (doubleBits << 11));
}

// FST m64 into *targetBits.  A normal double result here (one below the
// largest exponent, which rounded at the 11 bits the double drops can be
// neither tiny nor too large), the rest out of line.
void SoftRoundToDoubleAnyValue(uint64_t* targetBits, SoftExtended value);
inline void SoftRoundToDouble(uint64_t* targetBits, SoftExtended value) {
  const int32_t exponent = value.signAndExponent & 0x7FFF;
  if (exponent < SoftBias - 1022 || exponent >= SoftBias + 1023 ||
      (value.significand & SoftIntegerBit) == 0) {
    SoftRoundToDoubleAnyValue(targetBits, value);
    return;
  }
  constexpr uint64_t Dropped = 0x7FF, Half = 0x400;
  const uint64_t tail = value.significand & Dropped;
  const bool up = tail > Half || (tail == Half && (value.significand & (Dropped + 1)) != 0);
  uint64_t kept = (value.significand >> 11) + (up ? 1 : 0);  // 53 bits, or 2^53 after a carry
  int32_t field = exponent - (SoftBias - 1023);
  if ((kept >> 53) != 0) {
    kept >>= 1;
    ++field;
  }
  if (tail != 0) SoftExceptionFlags = static_cast<uint16_t>(SoftExceptionFlags | SoftFlagPrecision);
  const uint64_t sign = SoftIsNegative(value) ? uint64_t{1} << 63 : 0;
  *targetBits = sign | (static_cast<uint64_t>(field) << 52) | (kept & ((uint64_t{1} << 52) - 1));
}
