// The whole program over the real Windows backend, its k-th ReadFile or
// WriteFile failing with a Windows error code, for every k: which statement
// stops, with which number in the report and in the exit status, and that
// nothing after it is written.  The program runs as a process of its own
// (faulty_program.cpp), its input and output real pipes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/dialogue_transcript.h"
#include "tests/platform/windows/child_process.h"

namespace {

// The typical run: two lost bets of 10 and 20, odds of 1.5, then Enter; read
// a byte at a time, so that a read can fail inside a number.
const char Input[] = "2\n10\n20\n1.5\n\n";
const std::string Whole = transcript::Whole(2, "60.00");

// The dialogue's lines, one WriteFile each.
std::vector<std::string> Lines() {
  std::vector<std::string> lines;
  for (size_t at = 0; at < Whole.size();) {
    size_t end = Whole.find("\r\n", at) + 2;
    lines.push_back(Whole.substr(at, end - at));
    at = end;
  }
  return lines;
}

std::string FirstLines(size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text += Lines()[i];
  return text;
}

ChildEnd RunFaulty(const std::string& arguments) { return RunChild("win32_faulty_program.exe", arguments, Input); }

// The output is `before`, then one whole report of run-time error `code`.
void ExpectStop(const ChildEnd& ended, const std::string& before, unsigned code) {
  ASSERT_EQ(ended.failure, "");
  EXPECT_EQ(ended.exitCode, code);
  ASSERT_EQ(ended.output.substr(0, before.size()), before) << ended.output;
  std::string report = ended.output.substr(before.size());
  EXPECT_EQ(report.rfind("Runtime error " + std::to_string(code) + " at 0x", 0), 0u) << report;
  ASSERT_GE(report.size(), 4u);
  EXPECT_EQ(report.substr(report.size() - 4), "\r\n\r\n") << report;
}

// A Windows error code, and the number it stops the program with.
struct Code {
  DWORD code;
  unsigned stop;
};

const Code Codes[] = {
    {5, 5},         // access denied
    {6, 6},         // invalid handle
    {18, 18},       // the last code below the device errors
    {19, 150},      // write-protected
    {20, 151},      {21, 152}, {22, 153}, {23, 154}, {24, 155}, {25, 156}, {26, 157}, {27, 158},
    {28, 159},      {29, 160}, {30, 161},
    {31, 162},      // general failure
    {32, 5},        // sharing violation, as access denied
    {33, 33},       // lock violation
    {232, 232},     // the pipe is being closed
    {536, 536},     // waiting for a process to open the other end of the pipe
    {0x10005, 5},   // the low 16 bits
};

// For each read k: how the statement that made it ends, and the lines
// written before it.  A read that fails before a number's first byte
// leaves no token (106); one after it leaves a number that converts, and
// the code stands.
enum Outcome { NoToken, TheCode, NoStop };
struct ReadCase {
  int k;
  Outcome outcome;
  size_t linesBefore;
};
const ReadCase Reads[] = {
    {1, NoToken, 4},  {2, TheCode, 4},  {3, NoToken, 5},  {4, TheCode, 5},  {5, TheCode, 5},
    {6, NoToken, 6},  {7, TheCode, 6},  {8, TheCode, 6},  {9, NoToken, 7},  {10, TheCode, 7},
    {11, TheCode, 7}, {12, TheCode, 7},
    {13, TheCode, 10},  // the final wait for Enter
    {14, NoStop, 10},   // after the last byte: nothing reads again
};

class FailedRead : public ::testing::TestWithParam<Code> {};

INSTANTIATE_TEST_SUITE_P(Codes, FailedRead, ::testing::ValuesIn(Codes),
                         [](const auto& row) { return "Code" + std::to_string(row.param.code); });

TEST_P(FailedRead, StopsTheStatementThatMadeItWithTheMappedCodeOr106) {
  for (const ReadCase& read : Reads) {
    SCOPED_TRACE("read " + std::to_string(read.k));
    ChildEnd ended = RunFaulty("read " + std::to_string(read.k) + " " + std::to_string(GetParam().code));
    if (read.outcome == NoStop) {
      ASSERT_EQ(ended.failure, "");
      EXPECT_EQ(ended.exitCode, 0u);
      EXPECT_EQ(ended.output, Whole);
      continue;
    }
    ExpectStop(ended, FirstLines(read.linesBefore), read.outcome == NoToken ? 106 : GetParam().stop);
  }
}

// A pipe whose writer has gone fails a read with ERROR_BROKEN_PIPE: that is
// the end of the input, no failure.
TEST(BrokenPipeRead, IsTheEndOfTheInput) {
  ExpectStop(RunFaulty("read 1 109"), FirstLines(4), 106);  // no count before the end
  ChildEnd ended = RunFaulty("read 13 109");                   // the final wait ends
  ASSERT_EQ(ended.failure, "");
  EXPECT_EQ(ended.exitCode, 0u);
  EXPECT_EQ(ended.output, Whole);
}

// A failed write always had bytes buffered: 101 whatever the code, the
// line and every later one missing, the report after them.
class FailedWrite : public ::testing::TestWithParam<DWORD> {};

INSTANTIATE_TEST_SUITE_P(Codes, FailedWrite, ::testing::Values(5, 29, 32, 232),
                         [](const auto& row) { return "Code" + std::to_string(row.param); });

TEST_P(FailedWrite, StopsItsStatementWith101) {
  const size_t lines = Lines().size();
  for (size_t k = 1; k <= lines + 1; ++k) {
    SCOPED_TRACE("write " + std::to_string(k));
    ChildEnd ended = RunFaulty("write " + std::to_string(k) + " " + std::to_string(GetParam()));
    if (k > lines) {
      ASSERT_EQ(ended.failure, "");
      EXPECT_EQ(ended.exitCode, 0u);
      EXPECT_EQ(ended.output, Whole);
      continue;
    }
    ExpectStop(ended, FirstLines(k - 1), 101);
  }
}

TEST(FailingOutput, ForGoodLeavesOnlyTheExitStatus) {
  for (size_t k = 1; k <= Lines().size(); ++k) {
    SCOPED_TRACE("writes fail from " + std::to_string(k));
    ChildEnd ended = RunFaulty("write " + std::to_string(k) + " 31 for-good");
    ASSERT_EQ(ended.failure, "");
    EXPECT_EQ(ended.exitCode, 101u);
    EXPECT_EQ(ended.output, FirstLines(k - 1));
  }
}

TEST(FailingOutput, APartWrittenLineStopsWith101AfterItsPart) {
  for (size_t k = 1; k <= Lines().size(); ++k) {
    SCOPED_TRACE("write " + std::to_string(k) + " takes half");
    const std::string line = Lines()[k - 1];
    ExpectStop(RunFaulty("write " + std::to_string(k) + " 29 part"), FirstLines(k - 1) + line.substr(0, line.size() / 2),
               101);
  }
}

}  // namespace
