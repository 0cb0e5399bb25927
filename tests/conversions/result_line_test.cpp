// The dialogue's result line for typical runs: stakes summed and divided in
// extended precision by the dialogue's own computations, each result stored
// as a double, then formatted.
#include <gtest/gtest.h>

#include <vector>

#include "app/stake_arithmetic.h"
#include "conversion_test_support.h"

namespace {

double ParsedDouble(const char* text) {
  int32_t position = -1;
  double stored = DoubleOf(ParseReal(MakeText(text), &position));
  EXPECT_EQ(position, 0) << text;
  return stored;
}

TEST(ResultLine, TypicalRuns) {
  struct Case {
    std::vector<const char*> stakes;
    const char* odds;
    double minimumStake;
    const char* line;
  };
  const Case cases[] = {
      {{"10", "20"}, "1.5", 60, "60.00"},
      {{"10", "20"}, "2.5", 20, "20.00"},
      {{"5", "10", "20"}, "1.8", 43.75, "43.75"},
      {{"7"}, "2.2", 5.833333333333332, "5.83"},
      {{"3"}, "1.333", 9.00900900900901, "9.01"},
      {{"1"}, "1.01", 99.99999999999991, "100.00"},
      {{"100"}, "1.1", 999.9999999999991, "1000.00"},
      {{"0.125"}, "2", 0.125, "0.12"},
      {{"-10"}, "2", -10, "-10.00"},
  };
  for (const Case& c : cases) {
    double total = 0;
    for (const char* stake : c.stakes)
      total = DoubleOf(RunningTotal(ParsedDouble(stake), total));
    const double minimum = DoubleOf(MinimumStake(total, ParsedDouble(c.odds)));
    EXPECT_EQ(minimum, c.minimumStake) << c.line;
    EXPECT_EQ(Formatted(ExtFromDouble(minimum), 2, 2), c.line);
  }
}

}  // namespace
