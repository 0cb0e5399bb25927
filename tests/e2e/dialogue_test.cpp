// The dialogue end to end: the real executable, its input through a pipe and
// from a regular file, its output compared byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "dialogue_transcript.h"
#include "process_runner.h"

namespace {

using namespace transcript;

// A row's exitStatus decides how its output is compared: with 0 the whole output must match; with
// anything else, output is only the expected beginning, and a run-time error report carrying that
// number must follow it.
struct DialogueCase {
  const char* name;
  std::string input;
  std::string output;  // for a stop: the output before the report
  int exitStatus;
};

// The line is appended as it stands, so the caller supplies its line end; a count of 0 or less
// gives an empty string.
std::string Repeated(const std::string& line, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += line;
  return all;
}

// These strings are built during static initialisation by functions that read Site; including its
// header above is what has Site built first. Results follow total / (odds - 1): in the typical run
// 30 / 0.5 gives 60.00. Odds of 1 or less expect the rejection line and 0.00. In a stop row the
// prompts include the question that failed: "2\n10\n1,5\n" fails at the second stake, so two stake
// prompts are expected and no odds prompt. The largest count has only three stakes to read, hence
// four prompts before the input runs out.
const DialogueCase Cases[] = {
    {"typical", "2\n10\n20\n1.5\n\n", Whole(2, "60.00"), 0},
    {"typical with CR LF", "2\r\n10\r\n20\r\n1.5\r\n\r\n", Whole(2, "60.00"), 0},
    {"typical with lone CR", "2\r10\r20\r1.5\r\r", Whole(2, "60.00"), 0},
    {"three stakes", "3\n5\n10\n20\n1.8\n\n", Whole(3, "43.75"), 0},
    {"count 0", "0\n2\n\n", Whole(0, "0.00"), 0},
    {"negative count", "-3\n2\n\n", Whole(0, "0.00"), 0},
    {"count 1", "1\n7\n2.2\n\n", Whole(1, "5.83"), 0},
    {"many bets", "1000\n" + Repeated("1\n", 1000) + "2\n\n", Whole(1000, "1000.00"), 0},
    {"odds below 1", "1\n10\n0.5\n\n", Whole(1, "0.00", true), 0},
    {"odds exactly 1", "1\n10\n1\n\n", Whole(1, "0.00", true), 0},
    {"odds negative", "1\n10\n-2\n\n", Whole(1, "0.00", true), 0},
    {"odds just above 1", "1\n1\n1.01\n\n", Whole(1, "100.00"), 0},
    {"negative stake", "1\n-10\n2\n\n", Whole(1, "-10.00"), 0},
    {"negative zero result", "1\n-0.001\n2\n\n", Whole(1, "-0.00"), 0},
    {"stakes cancel to zero", "2\n10\n-10\n2\n\n", Whole(2, "0.00"), 0},
    {"rest of a line discarded", "3 bets lost\n10 20\n20\n30\n2\n\n", Whole(3, "60.00"), 0},
    {"empty lines skipped", "\n\n2\n\n\n10\n \t\n20\n\n1.5\n\n", Whole(2, "60.00"), 0},
    {"blanks before numbers", "  2\n\t10\n  20\n 1.5\n\n", Whole(2, "60.00"), 0},
    {"hexadecimal count", "$2\n10\n20\n1.5\n\n", Whole(2, "60.00"), 0},
    {"exponent stake", "1\n1e2\n2\n\n", Whole(1, "100.00"), 0},
    {"tiny stake is zero", "1\n1e-400\n2\n\n", Whole(1, "0.00"), 0},
    {"final wait ends at end of input", "2\n10\n20\n1.5\n", Whole(2, "60.00"), 0},
    {"input ends without a line end", "2\n10\n20\n1.5", Whole(2, "60.00"), 0},
    {"type-ahead satisfies the final wait", "1\n10\n2\nmore\nlines\n", Whole(1, "10.00"), 0},
    {"comma in the count", "1,5\n", Introduction(), 106},
    {"comma in a stake", "2\n10\n1,5\n", Introduction() + StakePrompts(2), 106},
    {"comma in the odds", "1\n10\n1,5\n", Introduction() + StakePrompts(1) + OddsPrompt(), 106},
    {"letters in the count", "deux\n", Introduction(), 106},
    {"letters in a stake", "1\ndix\n", Introduction() + StakePrompts(1), 106},
    {"letters in the odds", "1\n10\nabc\n", Introduction() + StakePrompts(1) + OddsPrompt(), 106},
    {"count out of range", "2147483648\n", Introduction(), 106},
    {"end of input at the count", "", Introduction(), 106},
    {"end of input at the count after blank lines", "\n\n  \n", Introduction(), 106},
    {"end of input at a stake", "3\n10\n", Introduction() + StakePrompts(2), 106},
    {"end of input at the odds", "1\n10\n", Introduction() + StakePrompts(1) + OddsPrompt(), 106},
    // A number of up to 255 characters is read whole; a longer one is no
    // number, whatever its first 255 characters say.
    {"count of 255 digits", std::string(253, '0') + "02\n10\n20\n1.5\n\n", Whole(2, "60.00"), 0},
    {"stake of 255 digits", "1\n" + std::string(252, '0') + "100\n2\n\n", Whole(1, "100.00"), 0},
    {"stake of 255 characters with a fraction", "1\n100." + std::string(251, '0') + "\n2\n\n",
     Whole(1, "100.00"), 0},
    {"count of 300 digits", std::string(299, '0') + "1\n", Introduction(), 106},
    {"count of 256 digits", std::string(255, '0') + "1\n", Introduction(), 106},
    {"stake of 300 digits", "1\n" + std::string(300, '1') + "\n", Introduction() + StakePrompts(1), 106},
    {"odds of 256 characters", "1\n10\n1." + std::string(254, '5') + "\n",
     Introduction() + StakePrompts(1) + OddsPrompt(), 106},
    {"largest count stops at end of input", "2147483647\n1\n2\n3\n",
     Introduction() + StakePrompts(4), 106},
};

class Dialogue : public ::testing::TestWithParam<InputFrom> {};

// The whole table runs inside one test for each input source. A failure reported by the runner
// ends that test at once, while a mismatch is recorded under the row's name and the later rows
// still run.
TEST_P(Dialogue, TranscriptsByteForByte) {
  for (const DialogueCase& c : Cases) {
    RunRequest request;
    request.command = {STAKECALC_TEST_EXECUTABLE};
    request.input = c.input;
    request.inputFrom = GetParam();
    RunResult result = RunProcess(request);
    ASSERT_TRUE(result.failure.empty()) << c.name << ": " << result.failure;
    // Both conditions are needed: a run that did not exit normally fails the row even if its
    // status field happens to match.
    EXPECT_TRUE(result.exited && result.exitStatus == c.exitStatus)
        << c.name << ": " << DescribeEnd(result);
    if (c.exitStatus == 0) {
      EXPECT_EQ(result.output, c.output) << c.name;
    } else {
      // The report follows the dialogue's lines; its own layout is checked
      // with the error stop.
      EXPECT_EQ(result.output.substr(0, c.output.size()), c.output) << c.name;
      // Twenty characters is exactly the length of "Runtime error 106 at", so a stop row needs a
      // three-digit status. The address that follows depends on the build and is left out of the
      // comparison.
      EXPECT_EQ(result.output.substr(c.output.size(), 20),
                "Runtime error " + std::to_string(c.exitStatus) + " at")
          << c.name;
    }
    // The report is expected in standard output, so standard error must stay empty for the stops
    // as well.
    EXPECT_EQ(result.errors, "") << c.name;
  }
}

// The prefix registers this suite as Input/Dialogue, apart from the plain Dialogue suite of the
// TEST below, which is why the two can have different fixture classes.
INSTANTIATE_TEST_SUITE_P(Input, Dialogue, ::testing::Values(InputFrom::Pipe, InputFrom::File),
                         [](const auto& info) {
                           // Whatever is not Pipe is named File, so a third input source needs a
                           // name of its own here: googletest refuses duplicate names within a
                           // suite.
                           return std::string(info.param == InputFrom::Pipe ? "Pipe" : "File");
                         });

// Through a pipe the locale changes nothing: the bytes stay Windows-1252.
TEST(Dialogue, IgnoresArgumentsAndEnvironment) {
  RunRequest request;
  request.locale = "C.UTF-8";
  request.command = {STAKECALC_TEST_EXECUTABLE, "--help", "-v", "1"};
  request.input = "2\n10\n20\n1.5\n\n";
  RunResult result = RunProcess(request);
  EXPECT_TRUE(result.exited && result.exitStatus == 0) << DescribeEnd(result);
  // Whole holds the accented letters as single bytes such as E9, so a switch to UTF-8 under this
  // locale would fail here, as would output caused by the arguments.
  EXPECT_EQ(result.output, Whole(2, "60.00"));
}

}  // namespace
