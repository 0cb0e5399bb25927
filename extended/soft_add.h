// Addition and subtraction of software extended values, and the sign flip:
// the common case of two normal numbers of like sign inline, the full rules
// beside it out of line.
#pragma once

#include "extended/soft_round_pack.h"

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

// a + b with an operand that is no normal number (b's sign already in
// bNegative): the rules for NaNs (FSUB gives a NaN operand back as it is),
// unsupported encodings, infinities, zeros and denormals.  Out of line, so
// that the common case pays nothing for it.
[[gnu::noinline]] inline SoftExtended SoftAddAnyOperands(SoftExtended a, SoftExtended b, bool aNegative,
                                                         bool bNegative) {
  SoftExtended result;
  if (SoftNaNOperands(a, b, &result)) return result;
  const SoftClass ca = SoftClassOf(a), cb = SoftClassOf(b);
  if (ca == SoftClassInfinity || cb == SoftClassInfinity) {
    if (ca == SoftClassInfinity && cb == SoftClassInfinity && aNegative != bNegative) {
      SoftRaise(SoftFlagInvalid);
      return SoftDefaultNaN();
    }
    SoftNoteDenormals(a, b);
    return SoftInfinityOf(ca == SoftClassInfinity ? aNegative : bNegative);
  }
  SoftNoteDenormals(a, b);
  if (ca == SoftClassZero && cb == SoftClassZero) return SoftZeroOf(aNegative && bNegative);
  if (cb == SoftClassZero) {
    const SoftUnpacked x = SoftUnpack(a);
    return SoftRoundPack(aNegative, x.exponent, SoftWide{x.significand, 0});
  }
  if (ca == SoftClassZero) {
    const SoftUnpacked y = SoftUnpack(b);
    return SoftRoundPack(bNegative, y.exponent, SoftWide{y.significand, 0});
  }
  return SoftAddMagnitudes(SoftSigned(a, aNegative), SoftSigned(b, bNegative));
}

// a + b, with b's sign flipped first when `negateB`: any operands.  Out of
// line, so that the common case below keeps its registers.
[[gnu::noinline]] inline SoftExtended SoftAddAny(SoftExtended a, SoftExtended b, bool negateB) {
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

// Two normal numbers of like sign, `big`'s exponent the larger by
// `distance`, less than 64: the smaller significand shifted into place, the
// bits it loses being the rounding bits, and at most one place of carry,
// which loses none (the lowest bit of `lost` is clear).  What
// SoftAddMagnitudes gives, without its general 128-bit shift.
inline SoftExtended SoftAddNear(bool negative, int32_t exponent, uint64_t big, uint64_t small, int32_t distance) {
  const uint64_t sum = big + (small >> distance);
  const uint64_t lost = (small << (63 - distance)) << 1;  // from the half bit down
  if (sum >= big) return SoftRoundPack(negative, exponent, SoftWide{sum, lost});
  return SoftRoundPack(negative, exponent + 1, SoftWide{SoftIntegerBit | (sum >> 1), (sum << 63) | (lost >> 1)});
}

// a + b, with b's sign flipped first when `negateB`.  Inline for two normal
// numbers of like sign less than 64 places apart, as the dialogue's running
// total meets them.
inline SoftExtended SoftAddSigned(SoftExtended a, SoftExtended b, bool negateB) {
  const bool negative = SoftIsNegative(a);
  if (SoftIsNormal(a) && SoftIsNormal(b) && negative == (SoftIsNegative(b) != negateB)) {
    const int32_t aExponent = a.signAndExponent & 0x7FFF, bExponent = b.signAndExponent & 0x7FFF;
    if (bExponent >= aExponent && bExponent - aExponent < 64)
      return SoftAddNear(negative, bExponent, b.significand, a.significand, bExponent - aExponent);
    if (aExponent > bExponent && aExponent - bExponent < 64)
      return SoftAddNear(negative, aExponent, a.significand, b.significand, aExponent - bExponent);
  }
  return SoftAddAny(a, b, negateB);
}

inline SoftExtended SoftAdd(SoftExtended a, SoftExtended b) { return SoftAddSigned(a, b, false); }
inline SoftExtended SoftSub(SoftExtended a, SoftExtended b) { return SoftAddSigned(a, b, true); }

// FCHS: the sign bit flipped, whatever the operand; no flag.
inline SoftExtended SoftNeg(SoftExtended a) {
  a.signAndExponent = static_cast<uint16_t>(a.signAndExponent ^ SoftSignBit);
  return a;
}
