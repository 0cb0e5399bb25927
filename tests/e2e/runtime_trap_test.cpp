// Overflow in the dialogue: where the x87 delivers it, what the user has seen
// by then, and the report that follows (205, never "inf", garbage or 106).
#include "tests/e2e/runtime_e2e_support.h"

namespace {

using namespace transcript;

class RuntimeTrap : public ::testing::TestWithParam<std::string> {
 protected:
  const std::string& program() const { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Programs, RuntimeTrap, ::testing::ValuesIn(Programs()), ProgramName);

struct OverflowCase {
  const char* name;
  std::string input;
  std::string before;                   // the dialogue's lines before the report
  std::vector<std::string> deliveredIn; // the function holding the location: one of these
};

const std::vector<std::string> Dialogue = {"MainRoutine"};
const std::vector<std::string> Conversion = {"ParseReal", "ReadReal"};

const OverflowCase Cases[] = {
    {"stake beyond the double range", "1\n1e400\n", Introduction() + StakePrompts(1), Dialogue},
    {"odds beyond the double range", "1\n10\n1e400\n",
     Introduction() + StakePrompts(1) + OddsPrompt(), Dialogue},
    {"quotient beyond the double range", "1\n1e308\n1.0000000001\n",
     Introduction() + StakePrompts(1) + OddsPrompt() + ResultIntro(),
     {"MainRoutine", "WriteReal", "FormatReal"}},
    {"running total beyond the double range", "2\n1e308\n1e308\n2\n",
     Introduction() + StakePrompts(2) + OddsPrompt(), Conversion},
    {"stake 1e5000", "1\n1e5000\n", Introduction() + StakePrompts(1), Conversion},
    {"stake 1e-5000", "1\n1e-5000\n", Introduction() + StakePrompts(1), Conversion},
    {"stake 2e4932", "1\n2e4932\n", Introduction() + StakePrompts(1), Conversion},
    {"stake 1e5000x", "1\n1e5000x\n", Introduction() + StakePrompts(1), Conversion},
    // A number too long to read is judged after the conversion's own faults.
    {"stake 1e and 298 nines: too long, and overflowing first", "1\n1e" + std::string(298, '9') + "\n",
     Introduction() + StakePrompts(1), Conversion},
    {"total beyond the double range, then odds too long", "2\n1e308\n1e308\n" + std::string(300, '2') + "\n",
     Introduction() + StakePrompts(2) + OddsPrompt(), Conversion},
    // The power fits; the last scaling overflows, and that is reported
    // before the character stuck to the number is judged.
    {"stake 9e4932x", "1\n9e4932x\n", Introduction() + StakePrompts(1), Conversion},
};

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_P(RuntimeTrap, OverflowStopsWith205WhereTheX87DeliversIt) {
  for (const OverflowCase& c : Cases) {
    SCOPED_TRACE(c.name);
    RunResult result = RunDialogue(program(), c.input);
    ASSERT_TRUE(result.exited) << DescribeEnd(result);
    EXPECT_EQ(result.exitStatus, 205);
    EXPECT_EQ(result.errors, "");
    ParsedReport report = ParseReport(result.output);
    ASSERT_EQ(report.problem, "");
    EXPECT_EQ(result.output, c.before + ReportText(205, report.location, report.frames));
    std::string function = FunctionAt(program(), report.location);
    bool expected = false;
    for (const std::string& name : c.deliveredIn) expected = expected || function.find(name) != std::string::npos;
    EXPECT_TRUE(expected) << "delivered in " << function;
    // Out from the interrupted routine to the main routine and start-up.
    std::vector<std::string> names = FunctionsAt(program(), report.frames);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), "CallMainRoutine");
    if (function == "MainRoutine") EXPECT_EQ(names.size(), 1u);
    else EXPECT_TRUE(names.size() >= 2 && names[names.size() - 2] == "MainRoutine");
  }
}

// A stake's token converted where it lies in the input buffer, and the same
// token crossing the end of the first 256-byte block (blanks before it move
// it there), so that it is gathered across a refill first: the same report,
// location and frames alike.
TEST_P(RuntimeTrap, OverflowInAConversionIsReportedAlikeWhereverTheBlockEnds) {
  for (const char* stake : {"1e5000", "1e-5000", "9e4932x"}) {
    SCOPED_TRACE(stake);
    RunResult inBlock = RunDialogue(program(), std::string("1\n") + stake + "\n");
    // "1\n" and 251 blanks: the token starts 3 bytes before the block's end.
    RunResult acrossBlocks = RunDialogue(program(), "1\n" + std::string(251, ' ') + stake + "\n");
    ASSERT_TRUE(inBlock.exited && acrossBlocks.exited);
    EXPECT_EQ(inBlock.exitStatus, 205);
    EXPECT_EQ(acrossBlocks.output, inBlock.output);
    EXPECT_EQ(acrossBlocks.exitStatus, inBlock.exitStatus);
  }
}

TEST_P(RuntimeTrap, StakeBelowTheDoubleRangeIsZeroWithoutATrap) {
  RunResult result = RunDialogue(program(), "2\n1e-400\n10\n2\n\n");
  EXPECT_TRUE(result.exited && result.exitStatus == 0) << DescribeEnd(result);
  EXPECT_EQ(result.output, Whole(2, "10.00"));
}

}  // namespace
