// Multiplication of software extended values.
#include "console/soft_common_case.h"

// a × b with an operand that is no normal number: the rules for NaNs,
// unsupported encodings, infinities, zeros and denormals.  Out of line, so
// that the common case pays nothing for it.
SoftExtended SoftMultiplyAnyOperands(SoftExtended a, SoftExtended b, bool negative) {
  SoftExtended result;
  if (SoftNaNOperands(a, b, &result)) return result;
  const SoftClass ca = SoftClassOf(a), cb = SoftClassOf(b);
  if (ca == SoftClassInfinity || cb == SoftClassInfinity) {
    if (ca == SoftClassZero || cb == SoftClassZero) {
      SoftRaise(SoftFlagInvalid);
      return SoftDefaultNaN();
    }
    SoftNoteDenormals(a, b);
    return SoftInfinityOf(negative);
  }
  SoftNoteDenormals(a, b);
  if (ca == SoftClassZero || cb == SoftClassZero) return SoftZeroOf(negative);
  return SoftMultiplyMagnitudes(negative, SoftUnpack(a), SoftUnpack(b));
}

SoftExtended SoftMul(SoftExtended a, SoftExtended b) { return SoftMultiply(a, b); }
