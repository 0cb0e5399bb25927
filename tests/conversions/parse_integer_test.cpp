// Which texts are 32-bit integers, and where the others stop being one.
#include <gtest/gtest.h>

#include "conversion_test_support.h"

namespace {

// Feeds texts to ParseInteger and checks both results, the value returned and the position stored
// through the pointer. Position 0 means the whole text was a number; otherwise it is the 1-based
// place where parsing stopped, one past the end if the text ran out, and the value is 0.
struct IntegerCase {
  const char* text;
  int32_t value;
  int32_t errorPosition;
};

// Overflow is reported at the digit that causes it, the tenth in 99999999999. Hexadecimal fills
// all 32 bits, so $FFFFFFFF is -1 and its negation 1. Leading blanks and tabs are skipped, but a
// newline or a trailing blank is an error.
const IntegerCase IntegerCases[] = {
    {"5", 5, 0},
    {"  7", 7, 0},
    {"\t7", 7, 0},
    {" \t 7", 7, 0},
    {"+5", 5, 0},
    {"-5", -5, 0},
    {"00012", 12, 0},
    {"2147483647", 2147483647, 0},
    {"-2147483648", INT32_MIN, 0},
    {"$1A", 26, 0},
    {"$1a", 26, 0},
    {"$FFFFFFFF", -1, 0},
    {"$80000000", INT32_MIN, 0},
    {"-$10", -16, 0},
    {"-$FFFFFFFF", 1, 0},
    {"%101", 5, 0},
    {"-%0", 0, 0},
    {"", 0, 1},
    {"  ", 0, 3},
    {"-", 0, 2},
    {"+", 0, 2},
    {"$", 0, 2},
    {"-$", 0, 3},
    {"12a", 0, 3},
    {"1 2", 0, 2},
    {"7 ", 0, 2},
    {"2147483648", 0, 10},
    {"-2147483649", 0, 11},
    {"99999999999", 0, 10},
    {"$100000000", 0, 10},
    {"%102", 0, 4},
    {"0x10", 0, 2},
    {"$-1", 0, 2},
    {"+-5", 0, 2},
    {"1.5", 0, 2},
    {"1,5", 0, 2},
    {"\n5", 0, 1},
};

TEST(ParseInteger, ValueAndErrorPosition) {
  for (const IntegerCase& c : IntegerCases) {
    // No row expects -1, so a position left unwritten fails the check.
    int32_t position = -1;
    int32_t value = ParseInteger(MakeText(c.text), &position);
    EXPECT_EQ(value, c.value) << "text \"" << c.text << "\"";
    EXPECT_EQ(position, c.errorPosition) << "text \"" << c.text << "\"";
  }
}

TEST(ParseInteger, LongestTokenOfLeadingZeros) {
  // 255 characters: zeros then 42, still a number.
  std::string text(253, '0');
  text += "42";
  int32_t position = -1;
  EXPECT_EQ(ParseInteger(MakeText(text), &position), 42);
  EXPECT_EQ(position, 0);
}

}  // namespace
