// The edges of the format's steps that the seeded streams do not reach: the
// 128-bit shifts at and past their width, the 128-by-64-bit quotient on
// every processor (the differential run holds it to the x87 on x86-64
// alone), and a value's integer part as a 32-bit integer at and past the
// ends of that range.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "extended/extended.h"
#include "extended/soft_primitives.h"
#include "tests/support/extended_values.h"

namespace {

TEST(SoftShifts, AnyCountUpToAndPastTheWidth) {
  struct Case {
    int32_t count;
    SoftWide left;      // of {1, 1}
    SoftWide rightJam;  // of {0x8000000000000001, 1}
  };
  const Case cases[] = {
      {0, {1, 1}, {0x8000000000000001, 1}},
      {1, {2, 2}, {0x4000000000000000, 0x8000000000000001}},
      {63, {0x8000000000000000, 0x8000000000000000}, {1, 0x0000000000000003}},
      {64, {1, 0}, {0, 0x8000000000000001}},
      {65, {2, 0}, {0, 0x4000000000000001}},
      {127, {0x8000000000000000, 0}, {0, 1}},
      {128, {0, 0}, {0, 1}},
      {129, {0, 0}, {0, 1}},
      {1000, {0, 0}, {0, 1}},
  };
  for (const Case& c : cases) {
    const SoftWide left = SoftShiftLeft(SoftWide{1, 1}, c.count);
    EXPECT_EQ(left.high, c.left.high) << "left by " << c.count;
    EXPECT_EQ(left.low, c.left.low) << "left by " << c.count;
    const SoftWide right = SoftShiftRightJam(SoftWide{0x8000000000000001, 1}, c.count);
    EXPECT_EQ(right.high, c.rightJam.high) << "right by " << c.count;
    EXPECT_EQ(right.low, c.rightJam.low) << "right by " << c.count;
  }
}

// The 128-by-64-bit quotient the division is made of, on both of its paths
// (a divisor whose low half is zero, as every power of ten up to 10^9 the
// conversions divide by, takes two 64-bit divisions): quotient × divisor +
// remainder must give the dividend again, with the remainder below the
// divisor, at the ends of the precondition (high just below the divisor).
TEST(SoftQuotient, RebuildsTheDividendWithARemainderBelowTheDivisor) {
  std::vector<uint64_t> divisors = {0x8000000000000000, 0xFFFFFFFF00000000, 0x8000000100000000,
                                    0xFFFFFFFFFFFFFFFF, 0x8000000000000001, 0xC90FDAA22168C235};
  for (uint64_t power = 10; power <= 1000000000; power *= 10)
    divisors.push_back(power << SoftLeadingZeros(power));
  for (const uint64_t divisor : divisors) {
    for (const uint64_t high : {uint64_t{0}, uint64_t{1}, divisor / 2, divisor - 2, divisor - 1,
                                0x0123456789ABCDEF % divisor, uint64_t{0xFFFFFFFF}}) {
      for (const uint64_t low : {uint64_t{0}, uint64_t{0xFFFFFFFFFFFFFFFF}}) {
        uint64_t remainder = ~uint64_t{0};
        const uint64_t quotient = SoftQuotient(high, low, divisor, &remainder);
        const SoftWide product = SoftProduct(quotient, divisor);
        const uint64_t rebuiltLow = product.low + remainder;
        const uint64_t rebuiltHigh = product.high + (rebuiltLow < product.low ? 1 : 0);
        EXPECT_LT(remainder, divisor) << std::hex << high << ":" << low << " / " << divisor;
        EXPECT_EQ(rebuiltHigh, high) << std::hex << high << ":" << low << " / " << divisor;
        EXPECT_EQ(rebuiltLow, low) << std::hex << high << ":" << low << " / " << divisor;
      }
    }
  }
}

// As the x87's FISTP gives it: beyond the 32-bit range (only -2^31 lies in
// it) the "integer indefinite" and an invalid operation.  The x87 form
// converts with a C++ conversion, undefined beyond the range (a sanitizer
// stops there): those rows are the software form's.
TEST(ExtDigit, IntegerPartAtAndPastTheEndsOfThe32BitRange) {
  struct Case {
    uint16_t signAndExponent;
    uint64_t significand;
    int32_t digit;
    bool invalid;
  };
  const Case cases[] = {
      {0x4002, 0x9C00000000000000, 9, false},             // 9.75
      {0xC001, 0xF000000000000000, -7, false},            // -7.5
      {0x3FFE, 0xFFFFFFFFFFFFFFFF, 0, false},             // just below 1
      {0x401D, 0xFFFFFFFE00000000, 2147483647, false},    // 2^31 - 1
      {0xC01E, 0x8000000000000000, INT32_MIN, false},     // -2^31
      {0x401E, 0x8000000000000000, INT32_MIN, true},      // 2^31
      {0xC01E, 0x8000000100000000, INT32_MIN, true},      // -2^31 - 1
      {0x403E, 0x8000000000000000, INT32_MIN, true},      // 2^63
      {0x403F, 0x8000000000000000, INT32_MIN, true},      // 2^64
      {0x7FFE, 0xFFFFFFFFFFFFFFFF, INT32_MIN, true},      // the largest
      {0xFFFF, 0x8000000000000000, INT32_MIN, true},      // -infinity
  };
  for (const Case& c : cases) {
#if !defined(STAKECALC_EXTENDED_SOFTWARE)
    if (c.invalid) continue;
#endif
    int32_t digit = 0;
    const Extended x = ExtendedWithBits(c.signAndExponent, c.significand);
    const uint16_t flags = ArithmeticFlagsOf([&] { digit = ExtDigit(x); });
    EXPECT_EQ(digit, c.digit) << BitsOf(x);
    EXPECT_EQ((flags & 0x01) != 0, c.invalid) << BitsOf(x);
  }
}

}  // namespace
