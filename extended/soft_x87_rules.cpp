// The x87's own rules for the software extended format: which faults are
// unmasked under 0x1332, and what an operand that is no number gives.
#include "extended/soft_x87_rules.h"

// Records flags and faults in the per-thread status and settles operands that are no number; the
// other two functions report through SoftRaise, which accumulates flags but keeps the first fault.
void SoftRaise(uint16_t flag) {
  SoftExceptionFlags = static_cast<uint16_t>(SoftExceptionFlags | flag);
  if (SoftPendingFault != SoftFaultNone) return;
  // Compared whole, so flags must come one at a time: 0x09 would set both sticky bits yet leave no
  // fault pending.
  if (flag == SoftFlagInvalid || flag == SoftFlagZeroDivide || flag == SoftFlagOverflow)
    SoftPendingFault = flag;
}

void SoftNoteDenormals(SoftExtended a, SoftExtended b) {
  if (SoftIsDenormal(a) || SoftIsDenormal(b)) SoftRaise(SoftFlagDenormal);
}

bool SoftNaNOperands(SoftExtended a, SoftExtended b, SoftExtended* result) {
  const SoftClass ca = SoftClassOf(a), cb = SoftClassOf(b);
  if (ca == SoftClassUnsupported || cb == SoftClassUnsupported) {
    SoftRaise(SoftFlagInvalid);
    *result = SoftDefaultNaN();
    return true;
  }
  const bool aNaN = ca == SoftClassQuietNaN || ca == SoftClassSignalingNaN;
  const bool bNaN = cb == SoftClassQuietNaN || cb == SoftClassSignalingNaN;
  // `*result` stays unwritten here.
  if (!aNaN && !bNaN) return false;
  if (ca == SoftClassSignalingNaN || cb == SoftClassSignalingNaN) SoftRaise(SoftFlagInvalid);
  SoftExtended chosen = aNaN ? a : b;
  if (aNaN && bNaN) {
    // Quieted before comparing, so the quiet bit itself never decides; on equal significands the
    // positive NaN wins.
    const uint64_t sa = a.significand | SoftQuietBit, sb = b.significand | SoftQuietBit;
    if (sb > sa || (sb == sa && !SoftIsNegative(b))) chosen = b;
  }
  chosen.significand |= SoftQuietBit;
  *result = chosen;
  return true;
}
