// Test values of the extended format, written as this host's long double:
// the x87's own format on x86, the reference that both forms of
// console/extended.h are held to.  And the arithmetic status a step left,
// in either form.
#pragma once

#include <cfloat>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/extended.h"
#include "tests/support/scripted_platform.h"

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
              "the test values are x87 long doubles: these tests run on x86 hosts");

inline Extended ExtendedOf(long double x) {
#if defined(STAKECALC_EXTENDED_SOFTWARE)
  Extended e;
  std::memcpy(&e.significand, &x, sizeof e.significand);
  std::memcpy(&e.signAndExponent, reinterpret_cast<const char*>(&x) + 8, sizeof e.signAndExponent);
  return e;
#else
  return x;
#endif
}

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
// flag; the software form delivers it, to the scripted backend, which has
// no filter and comes back here.
template <typename Step>
uint16_t ArithmeticFlagsOf(Step step) {
#if defined(STAKECALC_EXTENDED_SOFTWARE)
  static jmp_buf delivered;
  Script.declinedRaiseJump = &delivered;
  SoftResetStatus();
  if (setjmp(delivered) == 0) step();
  Script.declinedRaiseJump = nullptr;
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
