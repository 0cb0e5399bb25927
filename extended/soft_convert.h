// Conversions of the software extended format: exact loads from int32 and
// double, the rounding store to double, and an integral value to int32.
// Each with its common case inline and its full rules beside it out of line.
#pragma once

#include "extended/soft_round_pack.h"

inline constexpr uint64_t SoftDoubleFractionMask = (uint64_t{1} << 52) - 1;
inline constexpr uint64_t SoftDoubleQuietBit = uint64_t{1} << 51;
inline constexpr uint64_t SoftDoubleExponentMask = uint64_t{0x7FF} << 52;
inline constexpr uint64_t SoftDoubleSignBit = uint64_t{1} << 63;
// The extended exponent of the double exponent field 0.
inline constexpr int32_t SoftDoubleExponentOffset = SoftBias - 1023;

// FILD m32: exact.
inline SoftExtended SoftFromInt32(int32_t value) {
  if (value == 0) return SoftZeroOf(false);
  const bool negative = value < 0;
  const uint64_t magnitude = negative ? 0u - static_cast<uint64_t>(static_cast<int64_t>(value))
                                      : static_cast<uint64_t>(value);
  const int32_t shift = SoftLeadingZeros(magnitude);
  return SoftMake(negative, static_cast<uint16_t>(SoftBias + 63 - shift), magnitude << shift);
}

// FLD m64 of a zero, a denormal (the denormal flag), an infinity or a NaN
// (a signalling one is invalid and comes through quiet).
[[gnu::noinline]] inline SoftExtended SoftFromDoubleAnyValue(uint64_t doubleBits) {
  const bool negative = (doubleBits & SoftDoubleSignBit) != 0;
  const int32_t exponent = static_cast<int32_t>((doubleBits >> 52) & 0x7FF);
  const uint64_t fraction = doubleBits & SoftDoubleFractionMask;
  if (exponent == 0x7FF) {
    if (fraction == 0) return SoftInfinityOf(negative);
    if ((fraction & SoftDoubleQuietBit) == 0) SoftRaise(SoftFlagInvalid);
    return SoftMake(negative, SoftSpecialExponent, SoftIntegerBit | SoftQuietBit | (fraction << 11));
  }
  if (fraction == 0) return SoftZeroOf(negative);
  SoftRaise(SoftFlagDenormal);
  const int32_t shift = SoftLeadingZeros(fraction);
  return SoftMake(negative, static_cast<uint16_t>(SoftDoubleExponentOffset + 12 - shift),
                  fraction << shift);
}

// FLD m64: exact.  A normal double here.
inline SoftExtended SoftFromDouble(uint64_t doubleBits) {
  const uint32_t field = static_cast<uint32_t>(doubleBits >> 52) & 0x7FF;
  if (field - 1 >= 0x7FE) return SoftFromDoubleAnyValue(doubleBits);
  return SoftMake((doubleBits >> 63) != 0, static_cast<uint16_t>(field + SoftDoubleExponentOffset),
                  SoftIntegerBit | (doubleBits << 11));
}

// FST m64 of a zero, an infinity, a NaN, an unsupported encoding, or a
// result at the ends of the double's range or beyond: the double's bits
// into *bits, or false on an unmasked fault (overflow, invalid), which
// leaves the target as it was.
[[gnu::noinline]] inline bool SoftStoreDoubleAnyValue(SoftExtended value, uint64_t* bits) {
  const bool negative = SoftIsNegative(value);
  const uint64_t sign = negative ? SoftDoubleSignBit : 0;
  switch (SoftClassOf(value)) {
    case SoftClassUnsupported:
    case SoftClassSignalingNaN:
      SoftRaise(SoftFlagInvalid);
      return false;
    case SoftClassQuietNaN:
      *bits = sign | SoftDoubleExponentMask | ((value.significand >> 11) & SoftDoubleFractionMask);
      return true;
    case SoftClassInfinity:
      *bits = sign | SoftDoubleExponentMask;
      return true;
    case SoftClassZero:
      *bits = sign;
      return true;
    case SoftClassFinite:
      break;
  }
  const SoftUnpacked u = SoftUnpack(value);
  const SoftRounded r = SoftRoundToFormat(u.exponent, SoftWide{u.significand, 0}, SoftDoubleFormat);
  if (r.overflow) return false;
  const uint64_t field = static_cast<uint64_t>(r.exponent - SoftDoubleExponentOffset);  // 0: denormal
  *bits = sign | (field << 52) | (r.significand & SoftDoubleFractionMask);
  return true;
}

// FST m64: the double's bits into *bits, rounded as the double format
// rounds, denormal doubles included; false when the store faults and the
// target keeps its value.  A normal double result here: one below the
// largest exponent, which rounded at the 11 bits the double drops can be
// neither tiny nor too large.
inline bool SoftStoreDouble(SoftExtended value, uint64_t* bits) {
  const int32_t exponent = value.signAndExponent & 0x7FFF;
  if (exponent < SoftBias - 1022 || exponent >= SoftBias + 1023 || (value.significand & SoftIntegerBit) == 0)
    return SoftStoreDoubleAnyValue(value, bits);
  // 53 bits with the integer bit on top, or 2^53 after a carry, which the
  // sum below carries into the exponent field.
  const uint64_t kept = SoftRoundNearestEvenInWord(value.significand, 11);
  if ((value.significand & 0x7FF) != 0)
    SoftExceptionFlags = static_cast<uint16_t>(SoftExceptionFlags | SoftFlagPrecision);
  const uint64_t sign = static_cast<uint64_t>(value.signAndExponent >> 15) << 63;
  *bits = sign | ((static_cast<uint64_t>(exponent - SoftDoubleExponentOffset - 1) << 52) + kept);
  return true;
}

// FISTP m32 of a value already without fraction (SoftTrunc's): the integer,
// or beyond the 32-bit range (a NaN, an infinity) an invalid operation and
// the "integer indefinite" 0x80000000, as the x87 gives.
inline int32_t SoftIntegralToInt32(SoftExtended t) {
  const int32_t exponent = t.signAndExponent & 0x7FFF;
  if (exponent < SoftBias) return 0;
  const bool negative = SoftIsNegative(t);
  if (exponent >= SoftBias + 31) {
    // Only -2^31 itself lies in the range.
    if (!(negative && exponent == SoftBias + 31 && t.significand == SoftIntegerBit))
      SoftRaise(SoftFlagInvalid);
    return INT32_MIN;
  }
  const int32_t magnitude = static_cast<int32_t>(t.significand >> (SoftBias + 63 - exponent));
  return negative ? -magnitude : magnitude;
}
