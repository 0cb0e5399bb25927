// Rounding an exact result to the extended or the double format: the step
// every software extended operation ends in.  One rounding rule
// (SoftRoundNearestEven), one routine for the whole range of any format
// (SoftRoundToFormat), and one round-and-pack of an extended result
// (SoftRoundPack), whose common case is inline.
#pragma once

#include "extended/soft_x87_rules.h"

// A destination format, with exponents biased as the extended format's.
struct SoftTargetFormat {
  int32_t precision;    // significand bits, the integer bit included
  int32_t minExponent;  // of the smallest normal
  int32_t maxExponent;  // of the largest finite value
};
inline constexpr SoftTargetFormat SoftExtendedFormat = {64, 1, SoftMaxExponent};
inline constexpr SoftTargetFormat SoftDoubleFormat = {53, SoftBias - 1022, SoftBias + 1023};

// The bits of `x` above its lowest `discard` (64 or more), rounded;
// `*inexact` tells whether a discarded bit was set.
inline uint64_t SoftRoundedTop(SoftWide x, int32_t discard, bool* inexact) {
  const SoftWide s = SoftShiftRightJam(x, discard - 64);
  *inexact = s.low != 0;
  return SoftRoundNearestEven(s);
}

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

inline SoftRounded SoftRoundToFormat(int32_t exponent, SoftWide significand, const SoftTargetFormat& format) {
  const int32_t discard = 128 - format.precision;
  bool inexact = false;
  SoftRounded r;
  r.overflow = false;
  r.inexact = false;
  r.exponent = exponent;
  r.significand = SoftRoundedTop(significand, discard, &inexact);
  const bool carried = format.precision == 64 ? r.significand == 0
                                              : (r.significand >> format.precision) != 0;
  if (carried) {
    r.significand = uint64_t{1} << (format.precision - 1);
    ++r.exponent;
  }
  if (r.exponent > format.maxExponent) {
    SoftRaise(SoftFlagOverflow);
    r.overflow = true;
    r.inexact = inexact;
    return r;
  }
  if (r.exponent < format.minExponent) {
    // Tiny: rounded again, from the exact value, at the smallest normal's
    // grid.  Reaching the top bit makes it that normal.
    r.significand = SoftRoundedTop(significand, discard + (format.minExponent - exponent), &inexact);
    r.exponent = (r.significand >> (format.precision - 1)) != 0 ? format.minExponent
                                                                 : format.minExponent - 1;
    if (inexact) SoftRaise(SoftFlagUnderflow);
  }
  if (inexact) SoftRaise(SoftFlagPrecision);
  return r;
}

// The whole range of an extended result: an overflow returns the x87's
// register value (the exponent wrapped by 24576).  Out of line, so that the
// common case pays nothing for it.
[[gnu::noinline]] inline SoftExtended SoftRoundPackAnyRange(bool negative, int32_t exponent,
                                                            SoftWide significand) {
  const SoftRounded r = SoftRoundToFormat(exponent, significand, SoftExtendedFormat);
  if (r.overflow) {
    // Into a register the x87 flags the rounding too; a store does not.
    if (r.inexact) SoftRaise(SoftFlagPrecision);
    return SoftMake(negative, static_cast<uint16_t>((r.exponent - 24576) & 0x7FFF), r.significand);
  }
  return SoftMake(negative, static_cast<uint16_t>(r.exponent), r.significand);
}

// Every arithmetic step ends here: the exact result rounded to the extended
// format and packed, with its flags.  Inline for the common case: a normal
// result below the largest exponent, which rounded at the low word can
// neither be tiny nor overflow.
inline SoftExtended SoftRoundPack(bool negative, int32_t exponent, SoftWide significand) {
  if (exponent < 1 || exponent >= SoftMaxExponent)
    return SoftRoundPackAnyRange(negative, exponent, significand);
  uint64_t rounded = SoftRoundNearestEven(significand);
  if (rounded == 0) {  // carried into the next power of two
    rounded = SoftIntegerBit;
    ++exponent;
  }
  if (significand.low != 0) SoftExceptionFlags = static_cast<uint16_t>(SoftExceptionFlags | SoftFlagPrecision);
  return SoftMake(negative, static_cast<uint16_t>(exponent), rounded);
}
