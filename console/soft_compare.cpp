// Comparisons of software extended values: exact, zeros equal whatever
// their signs.
#include "console/soft_format.h"

namespace {

enum Order { Below, Same, Above, Unordered };

// `ordered` as FCOMI: any NaN is an invalid operation; otherwise as FUCOMI:
// only a signalling NaN.  An unsupported encoding is one for both.
Order Compare(SoftExtended a, SoftExtended b, bool ordered) {
  const SoftClass ca = SoftClassOf(a), cb = SoftClassOf(b);
  if (ca == SoftClassUnsupported || cb == SoftClassUnsupported) {
    SoftRaise(SoftFlagInvalid);
    return Unordered;
  }
  const bool aNaN = ca == SoftClassQuietNaN || ca == SoftClassSignalingNaN;
  const bool bNaN = cb == SoftClassQuietNaN || cb == SoftClassSignalingNaN;
  if (aNaN || bNaN) {
    if (ordered || ca == SoftClassSignalingNaN || cb == SoftClassSignalingNaN)
      SoftRaise(SoftFlagInvalid);
    return Unordered;
  }
  SoftNoteDenormals(a, b);
  if (ca == SoftClassZero && cb == SoftClassZero) return Same;
  const bool aNegative = SoftIsNegative(a), bNegative = SoftIsNegative(b);
  if (ca == SoftClassZero) return bNegative ? Above : Below;
  if (cb == SoftClassZero) return aNegative ? Below : Above;
  if (aNegative != bNegative) return aNegative ? Below : Above;
  // Same sign: compare magnitudes (an infinity above every finite value),
  // then flip for negatives.
  Order magnitude = Same;
  if (ca == SoftClassInfinity || cb == SoftClassInfinity) {
    if (ca != cb) magnitude = ca == SoftClassInfinity ? Above : Below;
  } else {
    const SoftUnpacked x = SoftUnpack(a), y = SoftUnpack(b);
    if (x.exponent != y.exponent)
      magnitude = x.exponent > y.exponent ? Above : Below;
    else if (x.significand != y.significand)
      magnitude = x.significand > y.significand ? Above : Below;
  }
  if (aNegative && magnitude != Same) magnitude = magnitude == Above ? Below : Above;
  return magnitude;
}

}  // namespace

bool SoftLess(SoftExtended a, SoftExtended b) { return Compare(a, b, true) == Below; }
bool SoftGreater(SoftExtended a, SoftExtended b) { return Compare(a, b, true) == Above; }
bool SoftGreaterEqual(SoftExtended a, SoftExtended b) {
  const Order order = Compare(a, b, true);
  return order == Above || order == Same;
}
bool SoftEqual(SoftExtended a, SoftExtended b) { return Compare(a, b, false) == Same; }
