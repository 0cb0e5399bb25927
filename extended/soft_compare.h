// Comparisons of software extended values: exact, zeros equal whatever
// their signs.  As the program's comparisons run on the x87: the ordered
// ones as FCOMI (a NaN operand is an invalid operation), equality as FUCOMI
// (only a signalling NaN or an unsupported encoding is).  SoftUnordered is
// false.  Out of line: every comparison calls the one below.
#pragma once

#include "extended/soft_x87_rules.h"

enum SoftOrder : uint8_t { SoftBelow, SoftSame, SoftAbove, SoftUnordered };

// `ordered` as FCOMI: any NaN is an invalid operation; otherwise as FUCOMI:
// only a signalling NaN.  An unsupported encoding is one for both.
[[gnu::noinline]] inline SoftOrder SoftCompare(SoftExtended a, SoftExtended b, bool ordered) {
  const SoftClass ca = SoftClassOf(a), cb = SoftClassOf(b);
  if (ca == SoftClassUnsupported || cb == SoftClassUnsupported) {
    SoftRaise(SoftFlagInvalid);
    return SoftUnordered;
  }
  const bool aNaN = ca == SoftClassQuietNaN || ca == SoftClassSignalingNaN;
  const bool bNaN = cb == SoftClassQuietNaN || cb == SoftClassSignalingNaN;
  if (aNaN || bNaN) {
    if (ordered || ca == SoftClassSignalingNaN || cb == SoftClassSignalingNaN)
      SoftRaise(SoftFlagInvalid);
    return SoftUnordered;
  }
  SoftNoteDenormals(a, b);
  if (ca == SoftClassZero && cb == SoftClassZero) return SoftSame;
  const bool aNegative = SoftIsNegative(a), bNegative = SoftIsNegative(b);
  if (ca == SoftClassZero) return bNegative ? SoftAbove : SoftBelow;
  if (cb == SoftClassZero) return aNegative ? SoftBelow : SoftAbove;
  if (aNegative != bNegative) return aNegative ? SoftBelow : SoftAbove;
  // Same sign: compare magnitudes (an infinity above every finite value),
  // then flip for negatives.
  SoftOrder magnitude = SoftSame;
  if (ca == SoftClassInfinity || cb == SoftClassInfinity) {
    if (ca != cb) magnitude = ca == SoftClassInfinity ? SoftAbove : SoftBelow;
  } else {
    const SoftUnpacked x = SoftUnpack(a), y = SoftUnpack(b);
    if (x.exponent != y.exponent)
      magnitude = x.exponent > y.exponent ? SoftAbove : SoftBelow;
    else if (x.significand != y.significand)
      magnitude = x.significand > y.significand ? SoftAbove : SoftBelow;
  }
  if (aNegative && magnitude != SoftSame) magnitude = magnitude == SoftAbove ? SoftBelow : SoftAbove;
  return magnitude;
}

inline bool SoftLess(SoftExtended a, SoftExtended b) { return SoftCompare(a, b, true) == SoftBelow; }
inline bool SoftGreater(SoftExtended a, SoftExtended b) { return SoftCompare(a, b, true) == SoftAbove; }
inline bool SoftGreaterEqual(SoftExtended a, SoftExtended b) {
  const SoftOrder order = SoftCompare(a, b, true);
  return order == SoftAbove || order == SoftSame;
}
inline bool SoftEqual(SoftExtended a, SoftExtended b) { return SoftCompare(a, b, false) == SoftSame; }
