// Overflow in the dialogue: where the x87 delivers it, what the user has seen
// by then, and the report that follows (205, never "inf", garbage or 106),
// for the rows of dialogue_cases.h.
#include "tests/e2e/runtime_e2e_support.h"

namespace {

using namespace transcript;

class RuntimeTrap : public ::testing::TestWithParam<std::string> {
 protected:
  const std::string& program() const { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Programs, RuntimeTrap, ::testing::ValuesIn(Programs()), ProgramName);

TEST_P(RuntimeTrap, OverflowStopsWith205WhereTheX87DeliversIt) {
  for (const DialogueCase& c : DialogueCases())
    if (c.exitStatus == 205) ExpectStopAsItsRowSays(program(), c);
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
  for (const char* name : {"tiny stake is zero", "stake below the double range among others"}) {
    SCOPED_TRACE(name);
    const DialogueCase& c = DialogueCaseNamed(name);
    RunResult result = RunDialogue(program(), c.input);
    EXPECT_TRUE(result.exited && result.exitStatus == 0) << DescribeEnd(result);
    EXPECT_EQ(result.output, c.output);
  }
}

}  // namespace
