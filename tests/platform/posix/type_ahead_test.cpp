// What a stop does with the lines typed ahead of it, the whole program in
// process over the real POSIX backend: a terminal that the process has in
// its foreground is flushed once, after the report; a pipe or a file, a
// terminal of a job in the background, and a normal end keep what they
// hold.  The flush changes nothing the run shows, even when it fails.
#include <errno.h>
#include <gtest/gtest.h>
#include <termios.h>

#include <string>

#include "tests/platform/posix/dialogue_harness.h"

namespace {

struct Setting {
  bool terminal;    // standard input is the process's terminal
  bool background;  // and another job has its foreground
  int flushError;   // tcflush fails with this
};

DialogueRun RunWith(const std::string& input, Setting setting, int writeError = 0) {
  ResetInjectedCalls();
  Injected.input = input;
  Injected.terminal[0] = setting.terminal;
  Injected.background = setting.background;
  Injected.flushError = setting.flushError;
  // A terminal hands over one line per read.
  for (size_t at = 0; at < input.size();) {
    size_t end = input.find('\n', at);
    end = end == std::string::npos ? input.size() : end + 1;
    Injected.readSizes.push_back(static_cast<int32_t>(end - at));
    at = end;
  }
  if (writeError != 0) Injected.writeFault = {1, -1, writeError, true};
  return RunProgram();
}

const Setting Pipe = {false, false, 0};
const Setting Foreground = {true, false, 0};

// The paste of the issue: a comma at the second stake stops the program
// with 20 and 1.5 still typed ahead; a stake too long to read stops it with
// the rest of its digits unread; odds whose quotient overflows stop it
// with a trap; standard output failing stops it with no report at all.
struct StopCase {
  const char* name;
  std::string input;
  uint16_t status;
  int writeError;
};

const StopCase Stops[] = {
    {"a comma", "3\n10\n2,5\n20\n1.5\n", 106, 0},
    {"a stake of 300 digits", "3\n" + std::string(300, '7') + "\n20\n", 106, 0},
    {"a trap", "1\n1e308\n1.0000000001\n20\n", 205, 0},
    {"output failing", "3\n10\n20\n", 101, ENOSPC},
};

TEST(TypeAhead, AStopFlushesItsTerminalOnceAfterTheReport) {
  for (const StopCase& c : Stops) {
    SCOPED_TRACE(c.name);
    const DialogueRun run = RunWith(c.input, Foreground, c.writeError);
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.exitStatus, c.status);
    ASSERT_EQ(run.flushes.size(), 1u);
    EXPECT_EQ(run.flushes[0].descriptor, 0);
    EXPECT_EQ(run.flushes[0].queue, TCIFLUSH);
    EXPECT_EQ(run.flushes[0].writesBefore, run.writes) << "flushed before the report was out";
  }
}

// The same runs where nothing may be flushed: the output and the status
// are those of the run on a terminal, and so is a run whose flush fails.
TEST(TypeAhead, PipesBackgroundJobsAndFailedFlushesShowTheSameRun) {
  const struct {
    const char* name;
    Setting setting;
    size_t flushes;
  } rows[] = {
      {"a pipe or a file", Pipe, 0},
      {"a terminal whose foreground is another job's", {true, true, 0}, 0},
      {"a flush that fails (EIO)", {true, false, EIO}, 1},
      {"a flush that fails (EINTR)", {true, false, EINTR}, 1},
  };
  for (const StopCase& c : Stops) {
    const DialogueRun reference = RunWith(c.input, Foreground, c.writeError);
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(c.name) + ", " + row.name);
      const DialogueRun run = RunWith(c.input, row.setting, c.writeError);
      ASSERT_TRUE(run.exited);
      EXPECT_EQ(run.exitStatus, c.status);
      EXPECT_EQ(run.output, reference.output);
      EXPECT_EQ(run.writes, reference.writes);
      EXPECT_EQ(run.reads, reference.reads);
      EXPECT_EQ(run.flushes.size(), row.flushes);
    }
  }
}

TEST(TypeAhead, ANormalEndLeavesTheTerminalAsItIs) {
  for (const Setting& setting : {Foreground, Pipe}) {
    const DialogueRun run = RunWith("2\n10\n20\n1.5\n\n20\n", setting);
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(run.flushes.empty());
  }
}

}  // namespace
