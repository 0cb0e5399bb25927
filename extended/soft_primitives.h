// The integer steps the software extended format is computed with: 64- and
// 128-bit shifts, counts, products and quotients, with a portable path for
// the compilers that have no unsigned __int128.  Nothing here knows the
// format.
#pragma once

#include <cstdint>

inline int32_t SoftLeadingZeros(uint64_t x) { return x == 0 ? 64 : __builtin_clzll(x); }

// A 128-bit significand, high word first.
struct SoftWide {
  uint64_t high;
  uint64_t low;
};

// Right shift that keeps, in the lowest bit, whether any bit shifted out was
// set: enough for rounding at any position above it.  Any count.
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

// Left shift; any count (128 or more gives zero).
inline SoftWide SoftShiftLeft(SoftWide x, int32_t count) {
  if (count <= 0) return x;
  if (count < 64) return SoftWide{(x.high << count) | (x.low >> (64 - count)), x.low << count};
  if (count < 128) return SoftWide{x.low << (count - 64), 0};
  return SoftWide{0, 0};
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
  // A divisor whose low half is zero, as every power of ten up to 10^9 is:
  // two 64-bit divisions by its high half, one 32-bit digit of the quotient
  // each (high < divisor keeps both below 2^32).
  if (low == 0 && (divisor & 0xFFFFFFFFu) == 0) {
    const uint64_t half = divisor >> 32;
    const uint64_t upper = high / half;
    const uint64_t rest = (high % half) << 32;
    const uint64_t lower = rest / half;
    *remainder = (rest % half) << 32;
    return (upper << 32) | lower;
  }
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

// The one rounding rule: `x.high` rounded to nearest, ties to even, by the
// bits below it, which `x.low` holds from its top bit (the half) down, the
// last of them sticky.
inline uint64_t SoftRoundNearestEven(SoftWide x) {
  constexpr uint64_t Half = uint64_t{1} << 63;
  // Above half, or at half with the last kept bit odd: the half bit set,
  // and then either another bit below it or that odd bit.
  const bool up = (x.low & Half) != 0 && (x.low != Half || (x.high & 1) != 0);
  return x.high + (up ? 1 : 0);
}

// The same rule inside one word: `x` without its lowest `count` bits (1 to
// 63), rounded to nearest, ties to even, by them.  The result may reach
// 2^(64 − count), the next power of two.
inline uint64_t SoftRoundNearestEvenInWord(uint64_t x, int32_t count) {
  const uint64_t kept = x >> count;
  const uint64_t half = uint64_t{1} << (count - 1);
  const uint64_t dropped = x & ((half << 1) - 1);
  // Reaches 2^count, the next unit, exactly when `dropped` is above half,
  // or at half with `kept` odd.
  return kept + ((dropped + half - 1 + (kept & 1)) >> count);
}
