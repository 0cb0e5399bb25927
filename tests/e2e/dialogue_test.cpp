// The dialogue end to end: the real executable on every row of
// dialogue_cases.h, its input through a pipe and from a regular file, its
// output compared byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "dialogue_cases.h"
#include "process_runner.h"

namespace {

using namespace transcript;

class Dialogue : public ::testing::TestWithParam<InputFrom> {};

TEST_P(Dialogue, TranscriptsByteForByte) {
  for (const DialogueCase& c : DialogueCases()) {
#if defined(STAKECALC_TEST_NO_FLOAT_FAULTS)
    if (c.exitStatus == 205) continue;  // valgrind does not deliver the x87's faults
#endif
    RunRequest request;
    request.command = {STAKECALC_TEST_EXECUTABLE};
    request.input = c.input;
    request.inputFrom = GetParam();
    RunResult result = RunProcess(request);
    ASSERT_TRUE(result.failure.empty()) << c.name << ": " << result.failure;
    EXPECT_TRUE(result.exited && result.exitStatus == c.exitStatus)
        << c.name << ": " << DescribeEnd(result);
    if (c.exitStatus == 0) {
      EXPECT_EQ(result.output, c.output) << c.name;
    } else {
      // The report follows the dialogue's lines; its own layout is checked
      // with the error stop.
      EXPECT_EQ(result.output.substr(0, c.output.size()), c.output) << c.name;
      EXPECT_EQ(result.output.substr(c.output.size(), 20),
                "Runtime error " + std::to_string(c.exitStatus) + " at")
          << c.name;
    }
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
