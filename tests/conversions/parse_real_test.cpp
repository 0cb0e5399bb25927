// Which texts are reals, their values to the last bit, and where the others
// stop being one.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "conversion_test_support.h"

namespace {

struct RealCase {
  const char* text;
  uint16_t signAndExponent;  // the expected value's bits, as the x87 computes it
  uint64_t significand;
  int32_t errorPosition;
};

// Where the value is rounded, the comment gives the algorithm's own rounded
// steps that the x87 took to the bits, so each row pins the order of
// operations as well as the result.

TEST(ParseReal, ValueBitForBitAndErrorPosition) {
  const RealCase cases[] = {
      {"5", 0x4001, 0xA000000000000000, 0},
      {"+.5", 0x3FFE, 0x8000000000000000, 0},
      {"-.5", 0xBFFE, 0x8000000000000000, 0},
      {"5.", 0x4001, 0xA000000000000000, 0},
      {" 3.14", 0x4000, 0xC8F5C28F5C28F5C3, 0},   // rnd(314 / 100)
      {"\t3.14", 0x4000, 0xC8F5C28F5C28F5C3, 0},
      {"1e5", 0x400F, 0xC350000000000000, 0},
      {"1E5", 0x400F, 0xC350000000000000, 0},
      {"1e+5", 0x400F, 0xC350000000000000, 0},
      {"2.5e-3", 0x3FF6, 0xA3D70A3D70A3D70A, 0},  // rnd(rnd(25 / 10) / 1000)
      {"5.e3", 0x400B, 0x9C40000000000000, 0},
      {"-0", 0x8000, 0, 0},
      {"577.096002962", 0x4008, 0x904624E99B86FC00, 0},  // rnd(577096002962 / 10^9)
      {"1e-400", 0x3ACE, 0x95FE7E07C91EFAFB, 0},  // rnd(1 / p), p by 400 rounded × 10
      {"0.1", 0x3FFB, 0xCCCCCCCCCCCCCCCD, 0},     // rnd(1 / 10)
      // Twenty digits: the accumulator rounds at the twentieth,
      // rnd(1234567890123456789 × 10) + 1 rounded again.
      {"12345678901234567891", 0x403E, 0xAB54A98CEB1F0AD3, 0},
      {"", 0, 0, 1},
      {" ", 0, 0, 2},
      {"-", 0, 0, 2},
      {"+", 0, 0, 2},
      {".", 0, 0, 2},
      {"e5", 0, 0, 1},
      {".e1", 0, 0, 2},
      {"1e", 0, 0, 3},
      {"1e+", 0, 0, 4},
      {"1e-", 0, 0, 4},
      {"1ex", 0, 0, 3},
      {"5x", 0, 0, 2},
      {"1,5", 0, 0, 2},
      {"1.2.3", 0, 0, 4},
      {"1e5x", 0, 0, 4},
      {"3.14 ", 0, 0, 5},
      {"-x", 0, 0, 2},
  };
  for (const RealCase& c : cases) {
    int32_t position = -1;
    Extended value = ParseReal(MakeText(c.text), &position);
    EXPECT_EQ(BitsOf(value), BitsOf(ExtendedWithBits(c.signAndExponent, c.significand))) << "text \"" << c.text << "\"";
    EXPECT_EQ(position, c.errorPosition) << "text \"" << c.text << "\"";
  }
}

TEST(ParseReal, ThreeDecimalsRoundToTheDoubleAboveAsTheSystemDoes) {
  int32_t position = -1;
  double stored = DoubleOf(ParseReal(MakeText("577.096002962"), &position));
  EXPECT_EQ(position, 0);
  EXPECT_EQ(stored, std::nextafter(577.096002962, 1000.0));
}

// Each of these must overflow, not be clamped or wrapped into a finite
// value.  In the software form the fault is delivered inside the
// conversion, which so never gets to say where the text stopped being a
// number (a character stuck to it included).
TEST(ParseReal, HugeExponentsOverflowTheExtendedRange) {
  const char* overflowing[] = {"1e5000", "1e-5000", "2e4932", "1e5000x", "1e4933",
                               "1e4294967296", "1e99999999999999999999", "0e5000", "9e4932x"};
  for (const char* text : overflowing) {
    int32_t position = -1;
    const uint16_t flags = ArithmeticFlagsOf([&] { (void)ParseReal(MakeText(text), &position); });
    EXPECT_NE(flags & 0x08, 0) << "no overflow for \"" << text << "\"";
#if defined(STAKECALC_EXTENDED_SOFTWARE)
    EXPECT_EQ(position, -1) << "overflow of \"" << text << "\" not delivered inside the conversion";
#endif
  }
  // The largest exponent that fits does not overflow.
  int32_t position = -1;
  Extended value = ExtZero;
  const uint16_t flags = ArithmeticFlagsOf([&] { value = ParseReal(MakeText("1e4932"), &position); });
  EXPECT_EQ(flags & 0x08, 0);
  EXPECT_EQ(position, 0);
  EXPECT_FALSE(ExtIsInfinite(value));
}

// The value as the rule states it, one rounded step at a time: the digits
// accumulated as accumulator × ten + digit, the fraction divided out by ten
// multiplied in as often as it has digits, then the power built the same way
// and applied once, the sign last.
Extended StepByStep(const std::string& integer, const std::string& fraction, bool point,
                    int32_t exponent, bool negative) {
  Extended accumulator = ExtZero;
  for (char c : integer) accumulator = ExtAdd(ExtMul(accumulator, ExtTen), ExtFromInt(c - '0'));
  if (point) {
    Extended divisor = ExtOne;
    for (char c : fraction) {
      accumulator = ExtAdd(ExtMul(accumulator, ExtTen), ExtFromInt(c - '0'));
      divisor = ExtMul(divisor, ExtTen);
    }
    accumulator = ExtDiv(accumulator, divisor);
  }
  Extended power = ExtOne;
  for (int32_t i = 0; i < (exponent < 0 ? -exponent : exponent); ++i) power = ExtMul(power, ExtTen);
  accumulator = exponent < 0 ? ExtDiv(accumulator, power) : ExtMul(accumulator, power);
  return ExtMul(accumulator, negative ? ExtMinusOne : ExtOne);
}

// Short runs of digits, and small exponents, are counted as exact integers
// and converted once; past nine digits, or an exponent of ten, the steps
// take over.  Both sides of each limit, on a seeded stream of numbers.
TEST(ParseReal, SameBitsAsTheRoundedStepsOnBothSidesOfTheExactLimit) {
  uint64_t state = 0x5EED;
  auto next = [&state](uint32_t below) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return static_cast<uint32_t>((state >> 33) % below);
  };
  for (int i = 0; i < 20000; ++i) {
    std::string integer(next(13), '0');
    for (char& c : integer) c = static_cast<char>('0' + next(10));
    const bool point = next(3) != 0;
    std::string fraction(point ? next(13) : 0, '0');
    for (char& c : fraction) c = static_cast<char>('0' + next(10));
    if (integer.empty() && fraction.empty()) integer = "7";
    const bool withExponent = next(2) != 0;
    const int32_t exponent = withExponent ? static_cast<int32_t>(next(25)) - 12 : 0;
    const bool negative = next(4) == 0;
    std::string text = (negative ? "-" : "") + integer + (point ? "." : "") + fraction;
    if (withExponent) text += "e" + std::to_string(exponent);
    int32_t position = -1;
    const Extended value = ParseReal(MakeText(text), &position);
    ASSERT_EQ(position, 0) << text;
    ASSERT_EQ(BitsOf(value), BitsOf(StepByStep(integer, fraction, point, exponent, negative))) << text;
  }
  // Zeros of both signs, and results at the bottom of the range, where the
  // sign factor meets a denormal value.
  const struct {
    const char* text;
    const char* integer;
    const char* fraction;
    bool point;
    int32_t exponent;
    bool negative;
  } edges[] = {
      {"0", "0", "", false, 0, false},          {"-0", "0", "", false, 0, true},
      {"-0.000e-3", "0", "000", true, -3, true}, {"1e-4932", "1", "", false, -4932, false},
      {"-1e-4932", "1", "", false, -4932, true}, {"-3.5e-4932", "3", "5", true, -4932, true},
      {"1e4932", "1", "", false, 4932, false},   {"-9.99e4931", "9", "99", true, 4931, true},
  };
  for (const auto& e : edges) {
    int32_t position = -1;
    const Extended value = ParseReal(MakeText(e.text), &position);
    EXPECT_EQ(position, 0) << e.text;
    EXPECT_EQ(BitsOf(value), BitsOf(StepByStep(e.integer, e.fraction, e.point, e.exponent, e.negative)))
        << e.text;
  }
}

}  // namespace
