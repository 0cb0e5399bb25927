// The 80-bit extended real and the few operations the conversions and the
// dialogue are written in.
//
// Every operation here is one rounded step of the extended format (64-bit
// significand, to nearest, ties to even, as start-up sets the x87), so an
// algorithm written with them keeps its order of operations and its last
// digits.  Two forms give the same operations bit for bit, chosen when the
// build is configured (STAKECALC_EXTENDED): the x87's own `long double`
// (extended_x87.h), or the format in software (extended_software.h over
// soft_float.h), where each operation first delivers a fault that an
// earlier one left pending, as the x87 does at its next waiting
// instruction.  This is the only file that knows which one is in use.
//
// The module includes nothing outside extended/ and calls nothing outside
// it but the C library: the software form hands a pending fault to the
// delivery the program's runtime installs (ExtSetFaultDelivery).
#pragma once

#include <cstdint>

#include "extended/soft_status.h"

// The stored bits of a value: the same layout in both forms.
typedef SoftExtended ExtendedBits;

// Each operation is inlined at every optimisation level: a fault must be
// delivered in the routine that computes, never in a helper frame of its
// own.
#define EXT_INLINE [[gnu::always_inline]] inline

#if defined(STAKECALC_EXTENDED_SOFTWARE)
#include "extended/extended_software.h"
#else
#include "extended/extended_x87.h"
#endif

// Both forms give, beside Extended itself:
//   ExtAdd, ExtSub, ExtMul, ExtDiv, ExtNeg       one rounded step each
//   ExtLess, ExtGreater, ExtGreaterEqual, ExtEqual   exact comparisons
//   ExtFromInt(int32_t), ExtFromDouble(double)   exact
//   ExtFromPattern(signAndExponent, significand) a constant expression
//   ExtTrunc, ExtDigit                           toward zero, never faulting
//   ExtBits                                      the stored bits
//   ExtStoreDouble(double*, Extended)            rounds; on overflow the
//                                                target keeps its value
//   ExtWaitFaults()                              delivers a pending fault,
//                                                after the stores before it
//   ExtWaitFaults(value)                         the same, after the steps
//                                                that computed `value`
//   ExtResetUnit(controlWord)                    the x87 re-initialised in
//                                                that mode; in software the
//                                                status cleared
//   ExtSetFaultDelivery(routine)                 the software form's delivery
//                                                (soft_status.h); nothing on
//                                                the x87

// x − trunc(x): exact, since both have the same exponent range.
EXT_INLINE Extended ExtFrac(Extended x) { return ExtSub(x, ExtTrunc(x)); }

// Classification from the stored bits.
EXT_INLINE bool ExtSignBit(Extended x) { return (ExtBits(x).signAndExponent & 0x8000) != 0; }
EXT_INLINE bool ExtIsInfinite(Extended x) {
  ExtendedBits b = ExtBits(x);
  return (b.signAndExponent & 0x7FFF) == 0x7FFF && (b.significand << 1) == 0;
}
EXT_INLINE bool ExtIsNaN(Extended x) {
  ExtendedBits b = ExtBits(x);
  return (b.signAndExponent & 0x7FFF) == 0x7FFF && (b.significand << 1) != 0;
}
EXT_INLINE Extended ExtAbs(Extended x) { return ExtSignBit(x) ? ExtNeg(x) : x; }

// The constants the algorithms are written with.
inline constexpr Extended ExtZero = ExtFromPattern(0x0000, 0);
inline constexpr Extended ExtOne = ExtFromPattern(0x3FFF, 0x8000000000000000);
inline constexpr Extended ExtMinusOne = ExtFromPattern(0xBFFF, 0x8000000000000000);
inline constexpr Extended ExtHalf = ExtFromPattern(0x3FFE, 0x8000000000000000);
inline constexpr Extended ExtFive = ExtFromPattern(0x4001, 0xA000000000000000);
inline constexpr Extended ExtTen = ExtFromPattern(0x4002, 0xA000000000000000);
// The extended value nearest to 0.1.
inline constexpr Extended ExtTenth = ExtFromPattern(0x3FFB, 0xCCCCCCCCCCCCCCCD);
