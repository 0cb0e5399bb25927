// The 80-bit extended format in software, bit for bit as the x87 computes it
// under the program's control word 0x1332: 64-bit significand with its
// explicit integer bit, rounding to nearest with ties to even, denormal
// results with tininess detected after rounding, infinities, signed zeros,
// the x87's default NaN and its NaN propagation.
//
// Integer arithmetic only: no long double, no floating-point instruction.
// Compiled into every build, so that the x87 can be held against it where
// both exist.
//
// The operations never deliver a fault.  Invalid operation, division by zero
// and overflow, unmasked under 0x1332, leave their Windows exception code in
// SoftPendingException for the caller to deliver (extended.h does, before
// its next operation); the value returned with such a fault is what the
// masked x87 would give, or for an overflow the rounded value with its
// exponent wrapped as the x87 leaves it in a register.  Denormal operand,
// underflow and precision only set their flags.
#pragma once

#include <cstdint>

// The x87 register layout: significand with the integer bit at bit 63, then
// the sign (bit 15) and the biased exponent.
struct SoftExtended {
  uint64_t significand;
  uint16_t signAndExponent;
};

// Sticky flags, in the x87 status-word bit positions.
enum : uint16_t {
  SoftFlagInvalid = 0x01,
  SoftFlagDenormal = 0x02,
  SoftFlagZeroDivide = 0x04,
  SoftFlagOverflow = 0x08,
  SoftFlagUnderflow = 0x10,
  SoftFlagPrecision = 0x20,
};
extern uint16_t SoftExceptionFlags;

// The unmasked fault waiting for delivery: 0 for none, else 0xC0000090
// (invalid), 0xC000008E (zero divide) or 0xC0000091 (overflow).  The first
// fault stays until SoftResetStatus.
extern uint32_t SoftPendingException;

// What FNINIT does to these: flags and the pending fault cleared.
void SoftResetStatus();

SoftExtended SoftAdd(SoftExtended a, SoftExtended b);
SoftExtended SoftSub(SoftExtended a, SoftExtended b);
SoftExtended SoftMul(SoftExtended a, SoftExtended b);
SoftExtended SoftDiv(SoftExtended a, SoftExtended b);
// FCHS: the sign bit flipped, whatever the operand; no flag.
SoftExtended SoftNeg(SoftExtended a);

// As the program's comparisons run on the x87: the ordered ones as FCOMI
// (a NaN operand is an invalid operation), equality as FUCOMI (only a
// signalling NaN or an unsupported encoding is).  Unordered is false.
bool SoftLess(SoftExtended a, SoftExtended b);
bool SoftGreater(SoftExtended a, SoftExtended b);
bool SoftGreaterEqual(SoftExtended a, SoftExtended b);
bool SoftEqual(SoftExtended a, SoftExtended b);

// Exact, as FILD m32 and FLD m64 (a signalling NaN is invalid, a denormal
// sets the denormal flag).
SoftExtended SoftFromInt32(int32_t value);
SoftExtended SoftFromDouble(uint64_t doubleBits);

// Rounds to double as FST m64 does, denormal doubles included; on an
// unmasked fault (overflow, invalid) the target is left unchanged.
void SoftStoreDouble(uint64_t* targetBits, SoftExtended value);

// Toward zero, as FRNDINT under chop with every fault masked; the control
// word loaded again afterwards unmasks an invalid operation that the step
// flagged, so that one is left pending.
SoftExtended SoftTrunc(SoftExtended x);
// x - trunc(x), as the program computes it.
SoftExtended SoftFrac(SoftExtended x);
