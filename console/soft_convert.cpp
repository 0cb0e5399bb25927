// Conversions of the software extended format: exact loads from int32 and
// double, and the rounding store to double.
#include "console/soft_common_case.h"

namespace {

constexpr uint64_t DoubleFractionMask = (uint64_t{1} << 52) - 1;
constexpr uint64_t DoubleQuietBit = uint64_t{1} << 51;
constexpr uint64_t DoubleExponentMask = uint64_t{0x7FF} << 52;
constexpr uint64_t DoubleSignBit = uint64_t{1} << 63;
// The extended exponent of the double exponent field 0.
constexpr int32_t DoubleExponentOffset = SoftBias - 1023;

}  // namespace

SoftExtended SoftFromInt32(int32_t value) { return SoftFromInteger(value); }

// Widening is exact: the 52 fraction bits move up 11 places to sit just below the explicit integer
// bit, so nothing is rounded and the precision flag is never raised here.
SoftExtended SoftFromDouble(uint64_t doubleBits) {
  const bool negative = (doubleBits & DoubleSignBit) != 0;
  const int32_t exponent = static_cast<int32_t>((doubleBits >> 52) & 0x7FF);
  const uint64_t fraction = doubleBits & DoubleFractionMask;
  if (exponent == 0x7FF) {
    if (fraction == 0) return SoftInfinityOf(negative);
    if ((fraction & DoubleQuietBit) == 0) SoftRaise(SoftFlagInvalid);
    // The same shift takes the double's quiet bit from 51 to 62. Setting that bit regardless turns
    // a signalling NaN quiet, with its sign and payload kept.
    return SoftMake(negative, SoftSpecialExponent, SoftIntegerBit | SoftQuietBit | (fraction << 11));
  }
  if (exponent == 0) {
    if (fraction == 0) return SoftZeroOf(negative);
    SoftRaise(SoftFlagDenormal);
    const int32_t shift = SoftLeadingZeros(fraction);
    // Bits 52 to 63 of the fraction are clear, so shift is at least 12. For the smallest denormal,
    // fraction 1, shift is 63 and the exponent 15360 + 12 - 63 = 15309, which is 2^-1074.
    return SoftMake(negative, static_cast<uint16_t>(DoubleExponentOffset + 12 - shift),
                    fraction << shift);
  }
  return SoftMake(negative, static_cast<uint16_t>(exponent + DoubleExponentOffset),
                  SoftIntegerBit | (fraction << 11));
}

void SoftStoreDouble(uint64_t* targetBits, SoftExtended value) { SoftRoundToDouble(targetBits, value); }

// Zeros, infinities, NaNs, unsupported encodings, and results at the ends of
// the double's range or beyond.
void SoftRoundToDoubleAnyValue(uint64_t* targetBits, SoftExtended value) {
  const bool negative = SoftIsNegative(value);
  const uint64_t sign = negative ? DoubleSignBit : 0;
  switch (SoftClassOf(value)) {
    case SoftClassUnsupported:
    case SoftClassSignalingNaN:
      SoftRaise(SoftFlagInvalid);
      // Returning before any write is what leaves the target unchanged on an invalid operation.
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
  // Only finite non-zero values get here, as SoftUnpack needs; an extended denormal comes out
  // normalised, with an exponent below 1.
  const SoftUnpacked u = SoftUnpack(value);
  const SoftRounded r = SoftRoundToFormat(u.exponent, SoftWide{u.significand, 0}, SoftDoubleFormat);
  if (r.overflow) return;
  // The smallest normal, exponent 15361, gives field 1, and a denormal's 15360 gives field 0. The
  // mask below drops the integer bit, which a double leaves implicit.
  const uint64_t field = static_cast<uint64_t>(r.exponent - DoubleExponentOffset);  // 0: denormal
  *targetBits = sign | (field << 52) | (r.significand & DoubleFractionMask);
}
