// Rounding an exact result to the extended or the double format, and
// packing it: the step every software extended operation ends in.
#include "console/soft_format.h"

namespace {

// The bits of `x` above its lowest `discard` (64 or more), rounded to
// nearest with ties to even; `*inexact` tells whether a discarded bit was
// set.
uint64_t RoundedTop(SoftWide x, int32_t discard, bool* inexact) {
  const SoftWide s = SoftShiftRightJam(x, discard - 64);
  constexpr uint64_t Half = uint64_t{1} << 63;
  *inexact = s.low != 0;
  const bool up = s.low > Half || (s.low == Half && (s.high & 1) != 0);
  return s.high + (up ? 1 : 0);
}

}  // namespace

SoftRounded SoftRoundToFormat(int32_t exponent, SoftWide significand, const SoftFormat& format) {
  const int32_t discard = 128 - format.precision;
  bool inexact = false;
  SoftRounded r;
  r.overflow = false;
  r.inexact = false;
  r.exponent = exponent;
  r.significand = RoundedTop(significand, discard, &inexact);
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
    r.significand = RoundedTop(significand, discard + (format.minExponent - exponent), &inexact);
    r.exponent = (r.significand >> (format.precision - 1)) != 0 ? format.minExponent
                                                                 : format.minExponent - 1;
    if (inexact) SoftRaise(SoftFlagUnderflow);
  }
  if (inexact) SoftRaise(SoftFlagPrecision);
  return r;
}

SoftExtended SoftRoundPackAnyRange(bool negative, int32_t exponent, SoftWide significand) {
  const SoftRounded r = SoftRoundToFormat(exponent, significand, SoftExtendedFormat);
  if (r.overflow) {
    // Into a register the x87 flags the rounding too; a store does not.
    if (r.inexact) SoftRaise(SoftFlagPrecision);
    return SoftMake(negative, static_cast<uint16_t>((r.exponent - 24576) & 0x7FFF), r.significand);
  }
  return SoftMake(negative, static_cast<uint16_t>(r.exponent), r.significand);
}
