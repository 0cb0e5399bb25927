// The x87's own rules for the software extended format: the sticky status,
// which faults are unmasked under 0x1332, and what an operand that is no
// number gives.
#include "console/soft_format.h"
#include "platform/platform.h"

uint16_t SoftExceptionFlags;
uint32_t SoftPendingException;

void SoftResetStatus() {
  SoftExceptionFlags = 0;
  SoftPendingException = 0;
}

// The faults are matched by equality, so pass one flag per call: a combination would set its
// sticky bits but leave no fault pending. The sticky bits accumulate even while an earlier fault
// is waiting.
void SoftRaise(uint16_t flag) {
  SoftExceptionFlags = static_cast<uint16_t>(SoftExceptionFlags | flag);
  if (SoftPendingException != 0) return;
  if (flag == SoftFlagInvalid) SoftPendingException = OsStatusFloatInvalidOperation;
  if (flag == SoftFlagZeroDivide) SoftPendingException = OsStatusFloatDivideByZero;
  if (flag == SoftFlagOverflow) SoftPendingException = OsStatusFloatOverflow;
}

void SoftNoteDenormals(SoftExtended a, SoftExtended b) {
  if (SoftIsDenormal(a) || SoftIsDenormal(b)) SoftRaise(SoftFlagDenormal);
}

// Writes the result only when it returns true; on false the caller still has infinities, zeros and
// denormals to handle.
bool SoftNaNOperands(SoftExtended a, SoftExtended b, SoftExtended* result) {
  const SoftClass ca = SoftClassOf(a), cb = SoftClassOf(b);
  // Tested before the NaNs, so an unsupported encoding gives the default NaN even beside a NaN,
  // whose payload is then lost.
  if (ca == SoftClassUnsupported || cb == SoftClassUnsupported) {
    SoftRaise(SoftFlagInvalid);
    *result = SoftDefaultNaN();
    return true;
  }
  const bool aNaN = ca == SoftClassQuietNaN || ca == SoftClassSignalingNaN;
  const bool bNaN = cb == SoftClassQuietNaN || cb == SoftClassSignalingNaN;
  if (!aNaN && !bNaN) return false;
  if (ca == SoftClassSignalingNaN || cb == SoftClassSignalingNaN) SoftRaise(SoftFlagInvalid);
  SoftExtended chosen = aNaN ? a : b;
  if (aNaN && bNaN) {
    const uint64_t sa = a.significand | SoftQuietBit, sb = b.significand | SoftQuietBit;
    // On equal significands the positive NaN wins; if both are negative, either choice gives the
    // same bits.
    if (sb > sa || (sb == sa && !SoftIsNegative(b))) chosen = b;
  }
  chosen.significand |= SoftQuietBit;
  *result = chosen;
  return true;
}
