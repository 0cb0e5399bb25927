// The pieces every software extended operation is made of: operand classes
// and unpacking, the x87's own rules (status, default NaN, NaN propagation),
// the 128-bit magnitude steps, and the one round-and-pack routine that ends
// every operation.  Private to the format: its soft_*.cpp files and the
// inline common cases (soft_common_case.h) that extended_software.h uses.
#pragma once

#include <cstdint>

#include "console/soft_extended.h"

enum : int32_t {
  SoftBias = 16383,
  SoftMaxExponent = 0x7FFE,  // of a finite value
  SoftSpecialExponent = 0x7FFF,
};
constexpr uint64_t SoftIntegerBit = uint64_t{1} << 63;
constexpr uint64_t SoftQuietBit = uint64_t{1} << 62;
constexpr uint16_t SoftSignBit = 0x8000;

// ---- Operands ---------------------------------------------------------------

// Finite covers normals, denormals and pseudo-denormals (exponent 0 with the
// integer bit set), which the x87 takes as denormals.  Unsupported are the
// encodings the 387 and later reject: unnormals, pseudo-infinities and
// pseudo-NaNs (a non-zero exponent without the integer bit).
enum SoftClass : uint8_t {
  SoftClassZero,
  SoftClassFinite,
  SoftClassInfinity,
  SoftClassQuietNaN,
  SoftClassSignalingNaN,
  SoftClassUnsupported,
};

inline SoftClass SoftClassOf(SoftExtended x) {
  const uint32_t exponent = x.signAndExponent & 0x7FFFu;
  if (exponent == 0) return x.significand == 0 ? SoftClassZero : SoftClassFinite;
  if ((x.significand & SoftIntegerBit) == 0) return SoftClassUnsupported;
  if (exponent != SoftSpecialExponent) return SoftClassFinite;
  if ((x.significand << 1) == 0) return SoftClassInfinity;
  return (x.significand & SoftQuietBit) != 0 ? SoftClassQuietNaN : SoftClassSignalingNaN;
}

inline bool SoftIsNegative(SoftExtended x) { return (x.signAndExponent & SoftSignBit) != 0; }
// Exponent 1 to 0x7FFE with the integer bit: the common operand, for which
// none of the class rules apply.
inline bool SoftIsNormal(SoftExtended x) {
  return static_cast<uint32_t>((x.signAndExponent & 0x7FFF) - 1) < SoftMaxExponent &&
         (x.significand & SoftIntegerBit) != 0;
}
inline bool SoftIsZero(SoftExtended x) {
  return (x.signAndExponent & 0x7FFF) == 0 && x.significand == 0;
}
inline bool SoftIsDenormal(SoftExtended x) {
  return (x.signAndExponent & 0x7FFF) == 0 && x.significand != 0;
}

inline int32_t SoftLeadingZeros(uint64_t x) { return x == 0 ? 64 : __builtin_clzll(x); }

// A finite non-zero value as sign, exponent and a significand with its top
// bit set: value = significand × 2^(exponent − 16383 − 63).  A denormal's
// exponent goes below 1.
struct SoftUnpacked {
  bool negative;
  int32_t exponent;
  uint64_t significand;
};

inline SoftUnpacked SoftUnpack(SoftExtended x) {
  SoftUnpacked u;
  u.negative = SoftIsNegative(x);
  u.exponent = x.signAndExponent & 0x7FFF;
  u.significand = x.significand;
  if (u.exponent == 0) {
    const int32_t shift = SoftLeadingZeros(u.significand);
    u.significand <<= shift;
    u.exponent = 1 - shift;
  }
  return u;
}

inline SoftExtended SoftMake(bool negative, uint16_t exponent, uint64_t significand) {
  return SoftExtended{significand, static_cast<uint16_t>((negative ? SoftSignBit : 0) | exponent)};
}
inline SoftExtended SoftZeroOf(bool negative) { return SoftMake(negative, 0, 0); }
inline SoftExtended SoftInfinityOf(bool negative) {
  return SoftMake(negative, SoftSpecialExponent, SoftIntegerBit);
}

// ---- The x87's rules (soft_x87_rules.cpp) -------------------------------------

// Sets the flag; an invalid operation, a division by zero or an overflow
// (unmasked under 0x1332) also becomes the pending fault, unless one is
// pending already.
void SoftRaise(uint16_t flag);

// The denormal-operand flag, for each operand that is a denormal.
void SoftNoteDenormals(SoftExtended a, SoftExtended b);

// The "indefinite": negative quiet NaN with only the top two significand
// bits set.
inline SoftExtended SoftDefaultNaN() {
  return SoftMake(true, SoftSpecialExponent, SoftIntegerBit | SoftQuietBit);
}

// For a two-operand arithmetic step: true, with the result, when an operand
// that is no number decides it (an unsupported encoding or a signalling NaN
// is an invalid operation first; a NaN comes through quiet; of two NaNs the
// larger significand wins).  Before everything else, as on the x87.
bool SoftNaNOperands(SoftExtended a, SoftExtended b, SoftExtended* result);

// ---- Magnitudes ----------------------------------------------------------------

// A 128-bit significand, high word first.
struct SoftWide {
  uint64_t high;
  uint64_t low;
};

// Right shift that keeps, in the lowest bit, whether any bit shifted out was
// set: enough for rounding at any position above it.
inline SoftWide SoftShiftRightJam(SoftWide x, int32_t count) {
  if (count <= 0) return x;
  if (count < 64)
    return SoftWide{x.high >> count,
                    (x.high << (64 - count)) | (x.low >> count) | ((x.low << (64 - count)) != 0)};
  if (count == 64) return SoftWide{0, x.high | (x.low != 0)};
  if (count < 128)
    return SoftWide{0, (x.high >> (count - 64)) | (((x.high << (128 - count)) | x.low) != 0)};
  return SoftWide{0, (x.high | x.low) != 0};
}

inline SoftWide SoftShiftLeft(SoftWide x, int32_t count) {
  if (count <= 0) return x;
  if (count < 64) return SoftWide{(x.high << count) | (x.low >> (64 - count)), x.low << count};
  return SoftWide{x.low << (count - 64), 0};
}

inline int32_t SoftWideLeadingZeros(SoftWide x) {
  return x.high != 0 ? SoftLeadingZeros(x.high) : 64 + SoftLeadingZeros(x.low);
}

inline SoftWide SoftProduct(uint64_t a, uint64_t b) {
#if defined(__SIZEOF_INT128__)
  const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
  return SoftWide{static_cast<uint64_t>(p >> 64), static_cast<uint64_t>(p)};
#else
  const uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32;
  const uint64_t bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
  const uint64_t lowLow = aLow * bLow, lowHigh = aLow * bHigh;
  const uint64_t highLow = aHigh * bLow, highHigh = aHigh * bHigh;
  const uint64_t middle = (lowLow >> 32) + (lowHigh & 0xFFFFFFFFu) + (highLow & 0xFFFFFFFFu);
  return SoftWide{highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
                  (middle << 32) | (lowLow & 0xFFFFFFFFu)};
#endif
}

// (high·2^64 + low) / divisor for high < divisor: the 64-bit quotient, and
// the remainder.
inline uint64_t SoftQuotient(uint64_t high, uint64_t low, uint64_t divisor, uint64_t* remainder) {
#if defined(__SIZEOF_INT128__)
  const unsigned __int128 dividend = (static_cast<unsigned __int128>(high) << 64) | low;
  *remainder = static_cast<uint64_t>(dividend % divisor);
  return static_cast<uint64_t>(dividend / divisor);
#else
  uint64_t quotient = 0;
  for (int32_t i = 0; i < 64; ++i) {
    const bool carry = (high >> 63) != 0;
    high = (high << 1) | (low >> 63);
    low <<= 1;
    quotient <<= 1;
    if (carry || high >= divisor) {
      high -= divisor;
      quotient |= 1;
    }
  }
  *remainder = high;
  return quotient;
#endif
}

// ---- Rounding (soft_round_pack.cpp) ----------------------------------------------

// A destination format, with exponents biased as the extended format's.
struct SoftFormat {
  int32_t precision;    // significand bits, the integer bit included
  int32_t minExponent;  // of the smallest normal
  int32_t maxExponent;  // of the largest finite value
};
inline constexpr SoftFormat SoftExtendedFormat = {64, 1, SoftMaxExponent};
inline constexpr SoftFormat SoftDoubleFormat = {53, SoftBias - 1022, SoftBias + 1023};

// The exact positive value significand × 2^(exponent − 16383 − 127), whose
// significand has bit 127 set, rounded to the format: `significand` holds
// `precision` bits; a denormal has exponent minExponent − 1 and no top bit.
// Tininess is judged after rounding (with the exponent unbounded), and
// underflow flagged only with an inexact result, as on the x87.
struct SoftRounded {
  int32_t exponent;
  uint64_t significand;
  bool overflow;  // beyond the format's range: flagged, nothing else done
  bool inexact;   // with an overflow: whether the rounding was inexact (not flagged)
};
SoftRounded SoftRoundToFormat(int32_t exponent, SoftWide significand, const SoftFormat& format);

// Every arithmetic step ends here: the exact result rounded to the extended
// format and packed, with its flags.  An overflow returns the x87's
// register value (the exponent wrapped by 24576).
SoftExtended SoftRoundPackAnyRange(bool negative, int32_t exponent, SoftWide significand);

// The same, inline for the common case: a normal result below the largest
// exponent, which rounded at the low word can neither be tiny nor overflow.
inline SoftExtended SoftRoundPack(bool negative, int32_t exponent, SoftWide significand) {
  if (exponent < 1 || exponent >= SoftMaxExponent)
    return SoftRoundPackAnyRange(negative, exponent, significand);
  constexpr uint64_t Half = uint64_t{1} << 63;
  const bool up = significand.low > Half || (significand.low == Half && (significand.high & 1) != 0);
  uint64_t rounded = significand.high + (up ? 1 : 0);
  if (rounded == 0) {  // carried into the next power of two
    rounded = SoftIntegerBit;
    ++exponent;
  }
  if (significand.low != 0) SoftExceptionFlags = static_cast<uint16_t>(SoftExceptionFlags | SoftFlagPrecision);
  return SoftMake(negative, static_cast<uint16_t>(exponent), rounded);
}
