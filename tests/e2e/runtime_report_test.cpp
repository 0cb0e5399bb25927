// The run-time error report of the dialogue: a malformed number or the end
// of input stops the program at that statement (the rows of
// dialogue_cases.h), byte for byte apart from the address digits, which must
// lead to the failing statement's check; failing standard output.
#include "tests/e2e/runtime_e2e_support.h"

namespace {

using namespace transcript;

class RuntimeReport : public ::testing::TestWithParam<std::string> {
 protected:
  const std::string& program() const { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Programs, RuntimeReport, ::testing::ValuesIn(Programs()), ProgramName);

// Every stop of a statement's check in the dialogue.
TEST_P(RuntimeReport, EveryCheckStopsAtItsStatementsCheck) {
  for (const DialogueCase& c : DialogueCases())
    if (c.exitStatus == 106) ExpectStopAsItsRowSays(program(), c);
}

TEST_P(RuntimeReport, CommaAtEachPromptStopsAtThatStatementsCheck) {
  std::vector<std::string> locations;
  for (const char* name : {"comma in the count", "comma in a stake", "comma in the odds"})
    locations.push_back(ExpectStopAsItsRowSays(program(), DialogueCaseNamed(name)));
  EXPECT_LT(locations[0], locations[1]);  // three statements, in program order
  EXPECT_LT(locations[1], locations[2]);
}

TEST_P(RuntimeReport, ReportIsTheSameThroughAPipeAFileATerminalInAnyLocaleAndOnEveryRun) {
  const std::string input = "2\n10\n1,5\n";
  RunResult first = RunDialogue(program(), input, OutputTo::Pipe);
  ASSERT_EQ(ParseReport(first.output).problem, "");
  EXPECT_EQ(RunDialogue(program(), input, OutputTo::Pipe).output, first.output);
  EXPECT_EQ(RunDialogue(program(), input, OutputTo::File).output, first.output);
  RunResult terminal = RunDialogue(program(), input, OutputTo::Terminal, InputFrom::Terminal);
  EXPECT_TRUE(terminal.exited && terminal.exitStatus == 106) << DescribeEnd(terminal);
  EXPECT_EQ(terminal.output, first.output);
  // A terminal in a UTF-8 locale is given the dialogue's letters in UTF-8;
  // the report, all ASCII, is the same.
  RunResult utf8 = RunDialogue(program(), input, OutputTo::Terminal, InputFrom::Terminal, "C.UTF-8");
  EXPECT_TRUE(utf8.exited && utf8.exitStatus == 106) << DescribeEnd(utf8);
  const std::string dialogue = Introduction() + StakePrompts(2);
  ASSERT_EQ(first.output.compare(0, dialogue.size(), dialogue), 0);
  EXPECT_EQ(utf8.output, AsUtf8(dialogue) + first.output.substr(dialogue.size()));
}

TEST_P(RuntimeReport, FailingStandardOutputEndsWith101AndNoSignal) {
  for (OutputTo failing : {OutputTo::DevFull, OutputTo::Closed, OutputTo::GonePipe}) {
    RunResult result = RunDialogue(program(), "2\n10\n20\n1.5\n\n", failing);
    EXPECT_TRUE(result.exited && result.exitStatus == 101)
        << static_cast<int>(failing) << ": " << DescribeEnd(result);
    EXPECT_EQ(result.errors, "");
  }
}

}  // namespace
