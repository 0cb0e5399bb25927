// Which texts are reals, their values to the last bit, and where the others
// stop being one.
#include <gtest/gtest.h>

#include <cmath>

#include "conversion_test_support.h"

namespace {

struct RealCase {
  const char* text;
  long double value;
  int32_t errorPosition;
};

// Expected values are written as the algorithm's own rounded steps, so each
// row pins the order of operations as well as the result.
const long double Ten = 10;

long double PowerOfTen(int n) {
  long double p = 1;
  for (int i = 0; i < n; ++i) p = p * Ten;
  return p;
}

TEST(ParseReal, ValueBitForBitAndErrorPosition) {
  const RealCase cases[] = {
      {"5", 5, 0},
      {"+.5", 0.5L, 0},
      {"-.5", -0.5L, 0},
      {"5.", 5, 0},
      {" 3.14", 314.0L / 100.0L, 0},
      {"\t3.14", 314.0L / 100.0L, 0},
      {"1e5", 100000, 0},
      {"1E5", 100000, 0},
      {"1e+5", 100000, 0},
      {"2.5e-3", (25.0L / 10.0L) / 1000.0L, 0},
      {"5.e3", 5000, 0},
      {"-0", -0.0L, 0},
      {"577.096002962", 577096002962.0L / PowerOfTen(9), 0},
      {"1e-400", 1.0L / PowerOfTen(400), 0},
      {"0.1", 1.0L / 10.0L, 0},
      // Twenty digits: the accumulator rounds at the twentieth.
      {"12345678901234567891", 1234567890123456789.0L * 10 + 1, 0},
      {"", 0, 1},
      {" ", 0, 2},
      {"-", 0, 2},
      {"+", 0, 2},
      {".", 0, 2},
      {"e5", 0, 1},
      {".e1", 0, 2},
      {"1e", 0, 3},
      {"1e+", 0, 4},
      {"1e-", 0, 4},
      {"1ex", 0, 3},
      {"5x", 0, 2},
      {"1,5", 0, 2},
      {"1.2.3", 0, 4},
      {"1e5x", 0, 4},
      {"3.14 ", 0, 5},
      {"-x", 0, 2},
  };
  for (const RealCase& c : cases) {
    int32_t position = -1;
    Extended value = ParseReal(MakeText(c.text), &position);
    EXPECT_EQ(BitsOf(value), BitsOf(ExtendedOf(c.value))) << "text \"" << c.text << "\"";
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
// value.
TEST(ParseReal, HugeExponentsOverflowTheExtendedRange) {
  const char* overflowing[] = {"1e5000", "1e-5000", "2e4932", "1e5000x", "1e4933",
                               "1e4294967296", "1e99999999999999999999", "0e5000"};
  for (const char* text : overflowing) {
    int32_t position = -1;
    const uint16_t flags = ArithmeticFlagsOf([&] { (void)ParseReal(MakeText(text), &position); });
    EXPECT_NE(flags & 0x08, 0) << "no overflow for \"" << text << "\"";
  }
  // The largest exponent that fits does not overflow.
  int32_t position = -1;
  Extended value = ExtZero;
  const uint16_t flags = ArithmeticFlagsOf([&] { value = ParseReal(MakeText("1e4932"), &position); });
  EXPECT_EQ(flags & 0x08, 0);
  EXPECT_EQ(position, 0);
  EXPECT_FALSE(ExtIsInfinite(value));
}

}  // namespace
