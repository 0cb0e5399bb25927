// Decimal and hexadecimal texts of integers.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "conversion_test_support.h"

namespace {

TEST(FormatInteger, SignWidthAndCapacity) {
  struct Case {
    int32_t value, width, capacity;
    const char* text;
  };
  const Case cases[] = {
      {0, -1, 255, "0"},
      {-5, -1, 255, "-5"},
      {2147483647, -1, 255, "2147483647"},
      {INT32_MIN, -1, 255, "-2147483648"},
      {42, 5, 255, "   42"},
      {12345, 3, 255, "12345"},
      {12345, -1, 3, "123"},
      {-7, 3, 2, " -"},
      // A capacity outside 1..255 is brought into 0..255.
      {42, 5, 0, ""},
      {42, 5, -4, ""},
      {-42, 5, 1000, "  -42"},
  };
  for (const Case& c : cases) {
    Text t;
    FormatInteger(c.value, c.width, c.capacity, &t);
    EXPECT_EQ(AsString(t), c.text) << c.value << " width " << c.width;
  }
  Text wide;
  FormatInteger(1, 255, 255, &wide);
  EXPECT_EQ(AsString(wide), std::string(254, ' ') + "1");
  FormatInteger(1, 300, 255, &wide);
  EXPECT_EQ(AsString(wide), std::string(255, ' '));
  FormatInteger(1, 300, 1000, &wide);
  EXPECT_EQ(AsString(wide), std::string(255, ' '));
}

// The digits are laid out two at a time and the length counted apart: every
// digit count, both sides of each power of ten, both signs, the text in
// place and padded.
TEST(FormatInteger, EveryDigitCountAgainstTheCLibrary) {
  std::vector<int64_t> values = {0, 1, 9, INT32_MAX, INT32_MIN, INT32_MIN + 1};
  for (int64_t power = 10; power <= 1000000000; power *= 10)
    for (int64_t near : {power - 1, power, power + 1, power + power / 2}) values.push_back(near);
  for (int64_t v : values) {
    for (int64_t value : {v, -v}) {
      if (value < INT32_MIN || value > INT32_MAX) continue;
      char expected[16];
      std::snprintf(expected, sizeof expected, "%lld", static_cast<long long>(value));
      Text t;
      FormatInteger(static_cast<int32_t>(value), -1, 255, &t);
      EXPECT_EQ(AsString(t), expected);
      FormatInteger(static_cast<int32_t>(value), 12, 255, &t);
      EXPECT_EQ(AsString(t), std::string(12 - std::strlen(expected), ' ') + expected);
    }
  }
}

TEST(FormatHex, ExactlyCountDigits) {
  struct Case {
    uint32_t value;
    int32_t count;
    const char* text;
  };
  const Case cases[] = {
      {255, 8, "000000FF"},
      {305419896, 8, "12345678"},
      {4294967295u, 4, "FFFF"},
      {1, 10, "0000000001"},
      {0xABCDEF01u, 9, "0ABCDEF01"},
      {10, 0, ""},
      {10, -3, ""},
  };
  for (const Case& c : cases) {
    Text t;
    FormatHex(c.value, c.count, &t);
    EXPECT_EQ(AsString(t), c.text);
  }
  // A count beyond a text's 255 bytes gives 255 digits.
  Text t;
  FormatHex(0xA, 300, &t);
  EXPECT_EQ(AsString(t), std::string(254, '0') + "A");
}

}  // namespace
