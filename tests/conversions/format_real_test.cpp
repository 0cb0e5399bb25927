// How reals are printed: the fixed layout the dialogue uses, the floating
// layout, and the borderline roundings the extended arithmetic decides.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "conversion_test_support.h"

namespace {

// Compares the text FormatReal produces with a literal expected text, character by character. Rows
// of value, width and decimals pass through ExpectFormats to Formatted, which calls FormatReal on
// a fresh Text and returns it as a std::string. Decimals of -1 ask for the floating layout, zero
// or more for the fixed one. The tests on kinds, extreme values and capacity call Formatted
// themselves, because they vary arguments that this row type lacks or check only part of the text.
struct FormatCase {
  Extended value;
  int32_t width;
  int32_t decimals;
  const char* text;
};

// A failing row is reported with its index, counted from 0, and the loop goes on to the rest. The
// value is shown by its bits, which tell 0 from -0.
void ExpectFormats(const FormatCase* cases, size_t count, int32_t kind = RealKindDouble) {
  for (size_t i = 0; i < count; ++i) {
    const FormatCase& c = cases[i];
    EXPECT_EQ(Formatted(c.value, c.width, c.decimals, kind), c.text)
        << "row " << i << ": value " << BitsOf(c.value) << " width " << c.width
        << " decimals " << c.decimals;
  }
}

TEST(FormatReal, AsTheDialogueWritesItsResult) {
  // The exact halves pin the arithmetic, not a textbook rule: 0.125 gives 0.12 but 0.625 gives
  // 0.63, so it is not half up, and 0.375 gives 0.37, so it is not half to even. Digits stop at
  // sixteen significant ones and zeros follow, as in 123456789012345700.00. 1e35 is still written
  // fixed, while 1e36 turns to the floating layout although two decimals were asked for.
  const FormatCase cases[] = {
      {D(0), 2, 2, "0.00"},
      {D(-0.0), 2, 2, "-0.00"},
      {D(0.125), 2, 2, "0.12"},
      {D(0.375), 2, 2, "0.37"},
      {D(0.625), 2, 2, "0.63"},
      {D(0.875), 2, 2, "0.88"},
      {D(2.675), 2, 2, "2.67"},
      {D(0.005), 2, 2, "0.01"},
      {D(0.004), 2, 2, "0.00"},
      {D(-0.001), 2, 2, "-0.00"},
      {D(1234.5), 2, 2, "1234.50"},
      {D(-3.456), 2, 2, "-3.46"},
      {D(99.995), 2, 2, "100.00"},
      {D(1.0 / 3.0), 2, 2, "0.33"},
      {D(2.0 / 3.0), 2, 2, "0.67"},
      {D(1e15 / 3), 2, 2, "333333333333333.30"},
      {D(1e20), 2, 2, "100000000000000000000.00"},
      {D(123456789012345678.0), 2, 2, "123456789012345700.00"},
      {D(1e35), 2, 2, "100000000000000000000000000000000000.00"},
      {D(1e36), 2, 2, " 1.000000000000000E+036"},
      {D(-1e36), 2, 2, "-1.000000000000000E+036"},
      {D(std::numeric_limits<double>::max()), 2, 2, " 1.797693134862316E+308"},
      {D(1e-300), 2, 2, "0.00"},
      {D(std::numeric_limits<double>::denorm_min()), 2, 2, "0.00"},
  };
  ExpectFormats(cases, std::size(cases));
}

TEST(FormatReal, OtherWidthsAndDecimals) {
  // In the floating rows the width sets the decimals: width 10 leaves two, width 12 four, never
  // fewer than one nor more than fifteen; a wider field is padded on the left. A negative width
  // gives all fifteen, unlike width 0, which gives one. The fixed layout stops at sixteen decimals
  // even when twenty are asked for. Minus infinity keeps its sign, a negated NaN does not.
  const FormatCase cases[] = {
      {D(2.5), 0, 0, "3"},
      {D(-2.5), 0, 0, "-3"},
      {D(0.5), 0, 0, "1"},
      {D(0.4), 0, 0, "0"},
      {D(0.25), 0, 1, "0.3"},
      {D(4.35), 0, 1, "4.3"},
      {D(1), 10, 2, "      1.00"},
      {D(-123456.789), 15, 3, "    -123456.789"},
      {D(1e-5), 0, 16, "0.0000100000000000"},
      {D(1), 0, 20, "1.0000000000000000"},
      {D(1234.5), NoWidth, -1, " 1.234500000000000E+003"},
      {D(-3.456), NoWidth, -1, "-3.456000000000000E+000"},
      {D(0), NoWidth, -1, " 0.000000000000000E+000"},
      {D(-0.0), NoWidth, -1, "-0.000000000000000E+000"},
      {D(0.125), 10, -1, " 1.25E-001"},
      {D(1), 0, -1, " 1.0E+000"},
      {D(1234.5), 9, -1, " 1.2E+003"},
      {D(1299), 9, -1, " 1.3E+003"},
      {D(1e20), 12, -1, " 1.0000E+020"},
      {D(1), 30, -1, "        1.000000000000000E+000"},
      {D(1), -5, -1, " 1.000000000000000E+000"},
      {D(0.999999999999999), NoWidth, -1, " 0.999999999999999E+000"},
      {D(9.999999999999998), NoWidth, -1, " 1.000000000000000E+001"},
      {D(1e-300), NoWidth, -1, " 1.000000000000000E-300"},
      {ExtInfinity, 2, 2, "Inf"},
      {ExtNeg(ExtInfinity), 6, 2, "  -Inf"},
      {ExtQuietNaN, 6, 2, "   NaN"},
      {ExtNeg(ExtQuietNaN), 2, 2, "NaN"},
  };
  ExpectFormats(cases, std::size(cases));
}

TEST(FormatReal, EveryKindHasItsOwnDigitsAndExponentField) {
  struct KindCase {
    int32_t kind;
    Extended value;
    int32_t width;
    int32_t decimals;
    const char* text;
  };
  // Kinds 0, 4 and 5 share nine decimals and a two-digit exponent, and the unknown kind 99 is laid
  // out like a double. The rows asking for 20 decimals show that the fixed layout's limit depends
  // on the kind too: ten for kind 0, seventeen for kind 2.
  const KindCase cases[] = {
      {0, D(1234.5), NoWidth, -1, " 1.234500000E+03"},
      {4, D(1234.5), NoWidth, -1, " 1.234500000E+03"},
      {5, D(1234.5), NoWidth, -1, " 1.234500000E+03"},
      {2, D(1234.5), NoWidth, -1, " 1.2345000000000000E+0003"},
      {3, D(1234.5), NoWidth, -1, " 1.23450000000000E+0003"},
      {0, D(1), 0, -1, " 1.0E+00"},
      {2, D(1), 0, -1, " 1.0E+0000"},
      {0, D(1), 0, 20, "1.0000000000"},
      {2, D(1), 0, 20, "1.00000000000000000"},
      {2, ExtTenth, 0, 17, "0.10000000000000000"},
      {99, D(1234.5), NoWidth, -1, " 1.234500000000000E+003"},
  };
  for (const KindCase& c : cases)
    EXPECT_EQ(Formatted(c.value, c.width, c.decimals, c.kind), c.text) << "kind " << c.kind;
}

// Thousands of divisions or multiplications by ten: the exponent is exact,
// only the last digits carry their rounding.
TEST(FormatReal, ExtendedValuesBeyondTheDoubleRange) {
  const std::string largest = Formatted(ExtLargest, NoWidth, -1, 2);
  // Only twelve decimals are compared, leaving out the last ones, which carry the accumulated
  // rounding.
  EXPECT_EQ(largest.substr(0, 15), " 1.189731495357");
  EXPECT_EQ(largest.substr(largest.size() - 6), "E+4932");
  const std::string smallest =
      Formatted(ExtSmallestDenormal, NoWidth, -1, 2);
  EXPECT_EQ(smallest.substr(0, 6), " 3.645");
  EXPECT_EQ(smallest.substr(smallest.size() - 6), "E-4951");
  // In the fixed layout the same value is far below the seventeenth decimal, so only zeros remain.
  EXPECT_EQ(Formatted(ExtSmallestDenormal, 0, 17, 2),
            "0.00000000000000000");
}

TEST(FormatReal, CapacityCutsAndWidthPads) {
  EXPECT_EQ(Formatted(D(1234.5), 2, 2, RealKindDouble, 3), "123");
  // The text 1.00 takes four places, so 247 blanks make up the 251.
  EXPECT_EQ(Formatted(D(1), 251, 2, RealKindDouble, 255), std::string(247, ' ') + "1.00");
  // A width beyond the capacity pads first and is cut after, like every result.
  EXPECT_EQ(Formatted(D(1), 300, 2, RealKindDouble, 255), std::string(255, ' '));
  EXPECT_EQ(Formatted(D(1), 300, 2, RealKindDouble, 1000), std::string(255, ' '));
  EXPECT_EQ(Formatted(D(1), 6, 2, RealKindDouble, 0), "");
  // The texts of infinities and NaNs are laid out the same way.
  EXPECT_EQ(Formatted(ExtNeg(ExtInfinity), 6, 2, RealKindDouble, 4), "  -I");
  EXPECT_EQ(Formatted(ExtQuietNaN, 300, 2,
                      RealKindDouble, 1000),
            std::string(255, ' '));
}

}  // namespace
