// Conversions of the software extended format: exact loads from int32 and
// double, and the rounding store to double.
#include "console/soft_format.h"

namespace {

constexpr uint64_t DoubleFractionMask = (uint64_t{1} << 52) - 1;
constexpr uint64_t DoubleQuietBit = uint64_t{1} << 51;
constexpr uint64_t DoubleExponentMask = uint64_t{0x7FF} << 52;
constexpr uint64_t DoubleSignBit = uint64_t{1} << 63;
// The extended exponent of the double exponent field 0.
constexpr int32_t DoubleExponentOffset = SoftBias - 1023;

}  // namespace

SoftExtended SoftFromInt32(int32_t value) {
  if (value == 0) return SoftZeroOf(false);
  const bool negative = value < 0;
  const uint64_t magnitude = negative ? 0u - static_cast<uint64_t>(static_cast<int64_t>(value))
                                      : static_cast<uint64_t>(value);
  const int32_t shift = SoftLeadingZeros(magnitude);
  return SoftMake(negative, static_cast<uint16_t>(SoftBias + 63 - shift), magnitude << shift);
}

SoftExtended SoftFromDouble(uint64_t doubleBits) {
  const bool negative = (doubleBits & DoubleSignBit) != 0;
  const int32_t exponent = static_cast<int32_t>((doubleBits >> 52) & 0x7FF);
  const uint64_t fraction = doubleBits & DoubleFractionMask;
  if (exponent == 0x7FF) {
    if (fraction == 0) return SoftInfinityOf(negative);
    if ((fraction & DoubleQuietBit) == 0) SoftRaise(SoftFlagInvalid);
    return SoftMake(negative, SoftSpecialExponent, SoftIntegerBit | SoftQuietBit | (fraction << 11));
  }
  if (exponent == 0) {
    if (fraction == 0) return SoftZeroOf(negative);
    SoftRaise(SoftFlagDenormal);
    const int32_t shift = SoftLeadingZeros(fraction);
    return SoftMake(negative, static_cast<uint16_t>(DoubleExponentOffset + 12 - shift),
                    fraction << shift);
  }
  return SoftMake(negative, static_cast<uint16_t>(exponent + DoubleExponentOffset),
                  SoftIntegerBit | (fraction << 11));
}

void SoftStoreDouble(uint64_t* targetBits, SoftExtended value) {
  const bool negative = SoftIsNegative(value);
  const uint64_t sign = negative ? DoubleSignBit : 0;
  // A normal double below the largest exponent, the common case: rounded at
  // the 11 bits the double drops, it can neither be tiny nor overflow.
  const int32_t exponent = value.signAndExponent & 0x7FFF;
  if (exponent >= SoftBias - 1022 && exponent < SoftBias + 1023 && (value.significand & SoftIntegerBit) != 0) {
    constexpr uint64_t Dropped = 0x7FF, Half = 0x400;
    const uint64_t tail = value.significand & Dropped;
    const bool up = tail > Half || (tail == Half && (value.significand & (Dropped + 1)) != 0);
    uint64_t kept = (value.significand >> 11) + (up ? 1 : 0);  // 53 bits, or 2^53 after a carry
    int32_t field = exponent - DoubleExponentOffset;
    if ((kept >> 53) != 0) {
      kept >>= 1;
      ++field;
    }
    if (tail != 0) SoftRaise(SoftFlagPrecision);
    *targetBits = sign | (static_cast<uint64_t>(field) << 52) | (kept & DoubleFractionMask);
    return;
  }
  switch (SoftClassOf(value)) {
    case SoftClassUnsupported:
    case SoftClassSignalingNaN:
      SoftRaise(SoftFlagInvalid);
      return;
    case SoftClassQuietNaN:
      *targetBits = sign | DoubleExponentMask | ((value.significand >> 11) & DoubleFractionMask);
      return;
    case SoftClassInfinity:
      *targetBits = sign | DoubleExponentMask;
      return;
    case SoftClassZero:
      *targetBits = sign;
      return;
    case SoftClassFinite:
      break;
  }
  const SoftUnpacked u = SoftUnpack(value);
  const SoftRounded r = SoftRoundToFormat(u.exponent, SoftWide{u.significand, 0}, SoftDoubleFormat);
  if (r.overflow) return;
  const uint64_t field = static_cast<uint64_t>(r.exponent - DoubleExponentOffset);  // 0: denormal
  *targetBits = sign | (field << 52) | (r.significand & DoubleFractionMask);
}
