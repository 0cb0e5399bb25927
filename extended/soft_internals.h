// What every software extended operation is built on: the format's
// constants, the classes of its operands, unpacking a finite value and
// packing a result.  Private to the format's soft_*.h files.
#pragma once

#include <cstdint>

#include "extended/soft_primitives.h"
#include "extended/soft_status.h"

enum : int32_t {
  SoftBias = 16383,
  SoftMaxExponent = 0x7FFE,  // of a finite value
  SoftSpecialExponent = 0x7FFF,
};
constexpr uint64_t SoftIntegerBit = uint64_t{1} << 63;
constexpr uint64_t SoftQuietBit = uint64_t{1} << 62;
constexpr uint16_t SoftSignBit = 0x8000;

// Finite covers normals, denormals and pseudo-denormals (exponent 0 with the
// integer bit set), which the x87 takes as denormals.  Unsupported are the
// encodings the 387 and later reject: unnormals, pseudo-infinities and
// pseudo-NaNs (a non-zero exponent without the integer bit).
enum SoftClass : uint8_t {
  SoftClassZero,
  SoftClassFinite,
  SoftClassInfinity,
  SoftClassQuietNaN,
  SoftClassSignalingNaN,
  SoftClassUnsupported,
};

inline SoftClass SoftClassOf(SoftExtended x) {
  const uint32_t exponent = x.signAndExponent & 0x7FFFu;
  if (exponent == 0) return x.significand == 0 ? SoftClassZero : SoftClassFinite;
  if ((x.significand & SoftIntegerBit) == 0) return SoftClassUnsupported;
  if (exponent != SoftSpecialExponent) return SoftClassFinite;
  if ((x.significand << 1) == 0) return SoftClassInfinity;
  return (x.significand & SoftQuietBit) != 0 ? SoftClassQuietNaN : SoftClassSignalingNaN;
}

inline bool SoftIsNegative(SoftExtended x) { return (x.signAndExponent & SoftSignBit) != 0; }
// Exponent 1 to 0x7FFE with the integer bit: the common operand, for which
// none of the class rules apply.
inline bool SoftIsNormal(SoftExtended x) {
  return static_cast<uint32_t>((x.signAndExponent & 0x7FFF) - 1) < SoftMaxExponent &&
         (x.significand & SoftIntegerBit) != 0;
}
inline bool SoftIsZero(SoftExtended x) {
  return (x.signAndExponent & 0x7FFF) == 0 && x.significand == 0;
}
inline bool SoftIsDenormal(SoftExtended x) {
  return (x.signAndExponent & 0x7FFF) == 0 && x.significand != 0;
}

// A finite non-zero value as sign, exponent and a significand with its top
// bit set: value = significand × 2^(exponent − 16383 − 63).  A denormal's
// exponent goes below 1.
struct SoftUnpacked {
  bool negative;
  int32_t exponent;
  uint64_t significand;
};

inline SoftUnpacked SoftUnpack(SoftExtended x) {
  SoftUnpacked u;
  u.negative = SoftIsNegative(x);
  u.exponent = x.signAndExponent & 0x7FFF;
  u.significand = x.significand;
  if (u.exponent == 0) {
    const int32_t shift = SoftLeadingZeros(u.significand);
    u.significand <<= shift;
    u.exponent = 1 - shift;
  }
  return u;
}

inline SoftExtended SoftMake(bool negative, uint16_t exponent, uint64_t significand) {
  return SoftExtended{significand, static_cast<uint16_t>((negative ? SoftSignBit : 0) | exponent)};
}
inline SoftExtended SoftZeroOf(bool negative) { return SoftMake(negative, 0, 0); }
inline SoftExtended SoftInfinityOf(bool negative) {
  return SoftMake(negative, SoftSpecialExponent, SoftIntegerBit);
}
