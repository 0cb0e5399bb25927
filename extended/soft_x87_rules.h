// The x87's own rules, as the software extended format follows them under
// the program's control word 0x1332: which faults are unmasked, the default
// NaN, which NaN an operation passes on, and the denormal-operand flag.
// The one place that says what is particular to the x87 (with tininess after
// rounding, in soft_round_pack.h).
#pragma once

#include "extended/soft_internals.h"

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
