// Test values of the extended format, written as their bits: the x87's
// results, the reference that both forms of extended/extended.h are held to
// on every processor.  And the arithmetic status a step left, in either
// form.
#pragma once

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "extended/extended.h"

// Any pattern, denormals, infinities and NaNs included.
inline Extended ExtendedWithBits(uint16_t signAndExponent, uint64_t significand) {
#if defined(STAKECALC_EXTENDED_SOFTWARE)
  return Extended{significand, signAndExponent};
#else
  Extended x = 0;
  std::memcpy(&x, &significand, sizeof significand);
  std::memcpy(reinterpret_cast<char*>(&x) + 8, &signAndExponent, sizeof signAndExponent);
  return x;
#endif
}

inline const Extended ExtInfinity = ExtendedWithBits(0x7FFF, 0x8000000000000000);
inline const Extended ExtQuietNaN = ExtendedWithBits(0x7FFF, 0xC000000000000000);
inline const Extended ExtLargest = ExtendedWithBits(0x7FFE, 0xFFFFFFFFFFFFFFFF);
inline const Extended ExtSmallestDenormal = ExtendedWithBits(0x0000, 0x0000000000000001);

// The bits of an extended value, for exact comparison (-0 differs from +0).
inline std::string BitsOf(Extended x) {
  ExtendedBits b = ExtBits(x);
  char out[32];
  snprintf(out, sizeof out, "%04X:%016llX", b.signAndExponent,
           static_cast<unsigned long long>(b.significand));
  return out;
}

// Rounded to double as the program stores it.
inline double DoubleOf(Extended x) {
  double d = 0;
  ExtStoreDouble(&d, x);
  return d;
}

// The exception flags (x87 status-word bits 0 to 5) that `step` raised.
// The x87 of a test process has every fault masked, so a fault shows as its
// flag; the software form delivers it, where the x87 would trap, to a
// delivery that comes back here.
inline jmp_buf ArithmeticFaultDelivered;
inline void ReturnToArithmeticFlagsOf() { std::longjmp(ArithmeticFaultDelivered, 1); }

template <typename Step>
uint16_t ArithmeticFlagsOf(Step step) {
#if defined(STAKECALC_EXTENDED_SOFTWARE)
  ExtSetFaultDelivery(ReturnToArithmeticFlagsOf);
  SoftResetStatus();
  if (setjmp(ArithmeticFaultDelivered) == 0) step();
  ExtSetFaultDelivery(SoftLeaveFaultPending);
  const uint16_t flags = SoftExceptionFlags;
  SoftResetStatus();
  return flags;
#else
  __asm__ volatile("fnclex");
  step();
  uint16_t status;
  __asm__ volatile("fnstsw %0" : "=m"(status));
  __asm__ volatile("fnclex");
  return static_cast<uint16_t>(status & 0x3F);
#endif
}
