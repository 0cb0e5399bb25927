// One whole dialogue over the real POSIX backend with the k-th write, and
// separately the k-th read, failing, for every k and every errno: which
// statement stops, with which number, and that nothing after it is
// written.  Then the calls the backend takes again (interrupted, not ready,
// short) for every k: the run is the run without them.
#include <errno.h>
#include <gtest/gtest.h>
#include <poll.h>

#include <set>
#include <string>
#include <vector>

#include "tests/e2e/dialogue_transcript.h"
#include "tests/platform/posix/dialogue_harness.h"

namespace {

// The typical run: two lost bets of 10 and 20, odds of 1.5, then Enter.
const std::vector<std::string> InputLines = {"2\n", "10\n", "20\n", "1.5\n", "\n"};

// The lines it writes, one write each.
std::vector<std::string> OutputLines() {
  return {DialogueLine(LineKind::Introduction), DialogueLine(LineKind::DecimalPoint),
          DialogueLine(LineKind::Empty),        DialogueLine(LineKind::CountPrompt),
          DialogueLine(LineKind::StakePrompt, 1), DialogueLine(LineKind::StakePrompt, 2),
          DialogueLine(LineKind::OddsPrompt),   DialogueLine(LineKind::ResultIntro),
          transcript::Line("60.00"),            DialogueLine(LineKind::Farewell)};
}

// Output lines written before each input line is read.
const int32_t LinesBeforeRead[] = {4, 5, 6, 7, 10};

std::string Joined(const std::vector<std::string>& lines, size_t count) {
  std::string all;
  for (size_t i = 0; i < count && i < lines.size(); ++i) all += lines[i];
  return all;
}

class FaultSweep : public ::testing::Test {
 protected:
  std::string input;
  std::vector<int32_t> lineSizes;

  void SetUp() override {
    for (const std::string& line : InputLines) {
      input += line;
      lineSizes.push_back(static_cast<int32_t>(line.size()));
    }
  }

  // A fresh script with the typical input, one line per read unless
  // `byteReads`, when every read delivers one byte.
  void Prepare(bool byteReads) {
    ResetInjectedCalls();
    Injected.input = input;
    if (byteReads)
      Injected.chunkSize = 1;
    else
      Injected.readSizes = lineSizes;
  }

  // The report's location, after checking the report is whole, for a stop
  // in a dialogue statement (one frame line: the main routine's).
  static std::string ReportLocation(const std::string& report) {
    return report.substr(report.find(" at 0x") + 6, 8);
  }
};

struct ParsedRun {
  DialogueRun run;
  Transcript transcript;
  std::string problem;
};

ParsedRun RunAndRead(bool cutAllowed) {
  ParsedRun p;
  p.run = RunProgram();
  p.problem = ReadTranscript(p.run.output, cutAllowed, &p.transcript);
  return p;
}

TEST_F(FaultSweep, WithoutFaultsTheTypicalRunEndsNormally) {
  Prepare(false);
  const ParsedRun p = RunAndRead(false);
  EXPECT_TRUE(p.run.exited);
  EXPECT_EQ(p.run.exitStatus, 0);
  EXPECT_EQ(p.run.output, transcript::Whole(2, "60.00"));
  EXPECT_EQ(p.run.writes, static_cast<int32_t>(OutputLines().size()));
  EXPECT_EQ(p.run.reads, static_cast<int32_t>(InputLines.size()));
}

// A failed write of a whole line: that statement stops with 101 whatever
// the system's code, its line and every later one are missing, and the
// report follows at the statement's own location.
TEST_F(FaultSweep, EveryFailedWriteStopsItsStatementWith101) {
  const std::vector<std::string> lines = OutputLines();
  const int32_t writes = static_cast<int32_t>(lines.size());
  for (const ErrnoRow& row : ErrnoRows) {
    std::vector<std::string> locations;
    for (int32_t k = 1; k <= writes + 1; ++k) {
      SCOPED_TRACE("write " + std::to_string(k) + " fails with " + row.name);
      Prepare(false);
      Injected.writeFault = {k, -1, row.error, false};
      const ParsedRun p = RunAndRead(false);
      ASSERT_TRUE(p.run.exited);
      ASSERT_EQ(p.problem, "");
      if (k > writes) {
        EXPECT_EQ(p.run.exitStatus, 0);
        EXPECT_EQ(p.run.output, Joined(lines, lines.size()));
        continue;
      }
      EXPECT_EQ(p.run.exitStatus, 101);
      const std::string before = Joined(lines, k - 1);
      ASSERT_EQ(p.run.output.substr(0, before.size()), before);
      EXPECT_EQ(p.transcript.lines.size(), static_cast<size_t>(k - 1));
      EXPECT_TRUE(p.transcript.reportComplete);
      EXPECT_EQ(p.transcript.reportCode, 101u);
      EXPECT_EQ(p.transcript.frameLines, 1);
      locations.push_back(ReportLocation(p.run.output.substr(before.size())));
    }
    // Each statement stops at a location of its own; the two stake prompts
    // are one statement of the loop, run twice.
    ASSERT_EQ(locations.size(), static_cast<size_t>(writes));
    EXPECT_EQ(locations[4], locations[5]);
    EXPECT_EQ(std::set<std::string>(locations.begin(), locations.end()).size(),
              static_cast<size_t>(writes - 1));
  }
}

// Standard output failing for good from the k-th write on: the report is
// lost too, and the exit status alone tells.
TEST_F(FaultSweep, OutputFailingForGoodLeavesOnlyTheExitStatus) {
  const std::vector<std::string> lines = OutputLines();
  for (const ErrnoRow& row : ErrnoRows) {
    for (int32_t k = 1; k <= static_cast<int32_t>(lines.size()); ++k) {
      SCOPED_TRACE("writes fail from " + std::to_string(k) + " on with " + row.name);
      Prepare(false);
      Injected.writeFault = {k, -1, row.error, true};
      const DialogueRun run = RunProgram();
      ASSERT_TRUE(run.exited);
      EXPECT_EQ(run.exitStatus, 101);
      EXPECT_EQ(run.output, Joined(lines, k - 1));
    }
  }
}

// A write that takes only part of a line and then fails: those bytes are
// out, the rest of the line never is.  One that returns nothing at all is a
// device that takes no bytes.
TEST_F(FaultSweep, PartWrittenLinesStopTheirStatementWith101) {
  const std::vector<std::string> lines = OutputLines();
  for (int32_t k = 1; k <= static_cast<int32_t>(lines.size()); ++k) {
    for (int32_t part : {static_cast<int32_t>(lines[k - 1].size()) / 2, 0}) {
      SCOPED_TRACE("write " + std::to_string(k) + " takes " + std::to_string(part) +
                   " bytes" + (part > 0 ? ", the next fails with EIO" : ""));
      Prepare(false);
      // No byte taken: write() returned 0 rather than failing.
      Injected.writeFault = {k, part, part > 0 ? EIO : 0, false};
      const ParsedRun p = RunAndRead(true);
      ASSERT_TRUE(p.run.exited);
      ASSERT_EQ(p.problem, "");
      EXPECT_EQ(p.run.exitStatus, 101);
      const std::string before = Joined(lines, k - 1) + lines[k - 1].substr(0, part);
      EXPECT_EQ(p.run.output.substr(0, before.size()), before);
      EXPECT_TRUE(p.transcript.reportComplete);
      EXPECT_EQ(p.transcript.reportCode, 101u);
    }
  }
}

// A run stopped by a read: the lines before it, then the whole report with
// its number, which is the exit status.
void ExpectStoppedAfter(const ParsedRun& p, const std::vector<std::string>& lines,
                        int32_t linesBefore, uint16_t stop) {
  EXPECT_EQ(p.run.exitStatus, stop);
  EXPECT_EQ(p.run.output.substr(0, Joined(lines, linesBefore).size()), Joined(lines, linesBefore));
  EXPECT_EQ(p.transcript.lines.size(), static_cast<size_t>(linesBefore));
  EXPECT_TRUE(p.transcript.reportComplete);
  EXPECT_EQ(p.transcript.reportCode, stop);
}

// One read per typed line: a failed read leaves a number read with no
// token (106, whatever the errno), and the final wait with the errno's own
// number.
TEST_F(FaultSweep, EveryFailedLineReadStopsTheStatementThatMadeIt) {
  const std::vector<std::string> lines = OutputLines();
  const int32_t reads = static_cast<int32_t>(InputLines.size());
  for (const ErrnoRow& row : ErrnoRows) {
    for (int32_t k = 1; k <= reads + 1; ++k) {
      SCOPED_TRACE("read " + std::to_string(k) + " fails with " + row.name);
      Prepare(false);
      Injected.readFault = {k, -1, row.error, false};
      const ParsedRun p = RunAndRead(false);
      ASSERT_TRUE(p.run.exited);
      ASSERT_EQ(p.problem, "");
      if (k > reads) {
        EXPECT_EQ(p.run.exitStatus, 0);
        continue;
      }
      ExpectStoppedAfter(p, lines, LinesBeforeRead[k - 1], k == reads ? row.readStop : 106);
    }
  }
}

// One byte per read, so that a read can fail inside a token: a failure
// before the token's first byte gives 106, one after it leaves a token
// that converts, and the errno's own number stops the statement.
TEST_F(FaultSweep, EveryFailedByteReadStopsTheStatementThatMadeIt) {
  const std::vector<std::string> lines = OutputLines();
  std::vector<int32_t> lineOfByte;
  std::vector<bool> firstOfNumber;
  for (size_t l = 0; l < InputLines.size(); ++l)
    for (size_t b = 0; b < InputLines[l].size(); ++b) {
      lineOfByte.push_back(static_cast<int32_t>(l));
      firstOfNumber.push_back(b == 0 && l + 1 < InputLines.size());
    }
  const int32_t reads = static_cast<int32_t>(lineOfByte.size());

  for (const ErrnoRow& row : ErrnoRows) {
    for (int32_t k = 1; k <= reads + 1; ++k) {
      SCOPED_TRACE("read " + std::to_string(k) + " fails with " + row.name);
      Prepare(true);
      Injected.readFault = {k, -1, row.error, false};
      const ParsedRun p = RunAndRead(false);
      ASSERT_TRUE(p.run.exited);
      ASSERT_EQ(p.problem, "");
      if (k > reads) {
        // The read after the last byte: nothing asks for it.
        EXPECT_EQ(p.run.exitStatus, 0) << p.run.output;
        continue;
      }
      ExpectStoppedAfter(p, lines, LinesBeforeRead[lineOfByte[k - 1]],
                         firstOfNumber[k - 1] ? 106 : row.readStop);
    }
  }
}

// A read or write interrupted by a signal, one that finds its descriptor
// not ready, and a write that takes part of its bytes: the backend takes
// each call again (after waiting for the descriptor to be ready for the
// transfer it wants), and the run is the run without them.
TEST_F(FaultSweep, CallsTakenAgainLeaveTheRunAsItWas) {
  Prepare(false);
  const DialogueRun plain = RunProgram();
  ASSERT_EQ(plain.exitStatus, 0);
  struct Retried {
    const char* name;
    bool onWrite;
    int error;      // 0: a short write of half the bytes
    bool waits;     // polls the descriptor first
  };
  const Retried retried[] = {
      {"interrupted read", false, EINTR, false},
      {"read not ready", false, EAGAIN, true},
      {"interrupted write", true, EINTR, false},
      {"write not ready", true, EAGAIN, true},
      {"short write", true, 0, false},
  };
  for (const Retried& r : retried) {
    const int32_t calls = r.onWrite ? plain.writes : plain.reads;
    for (int32_t k = 1; k <= calls; ++k) {
      SCOPED_TRACE(std::string(r.name) + " at call " + std::to_string(k));
      Prepare(false);
      InjectedFault fault = {k, -1, r.error, false};
      if (r.error == 0) fault.count = static_cast<int32_t>(OutputLines()[k - 1].size()) / 2;
      (r.onWrite ? Injected.writeFault : Injected.readFault) = fault;
      const DialogueRun run = RunProgram();
      ASSERT_TRUE(run.exited);
      EXPECT_EQ(run.exitStatus, 0);
      EXPECT_EQ(run.output, plain.output);
      EXPECT_EQ(run.writes, plain.writes + (r.onWrite ? 1 : 0));
      EXPECT_EQ(run.reads, plain.reads + (r.onWrite ? 0 : 1));
      if (!r.waits) {
        EXPECT_TRUE(Calls.polls.empty());
        continue;
      }
      ASSERT_EQ(Calls.polls.size(), 1u);
      EXPECT_EQ(Calls.polls[0].descriptor, r.onWrite ? 1 : 0);
      EXPECT_EQ(Calls.polls[0].events, r.onWrite ? POLLOUT : POLLIN);
    }
  }
}

// Input that a pipe delivers in pieces, a block shorter than the one before
// it among them: the "2" of the stake 25 arrives alone, in front of the
// bytes the longer block before it left in the buffer.  The stakes add up
// as typed.
TEST_F(FaultSweep, InputInPiecesReadsAsTyped) {
  ResetInjectedCalls();
  Injected.input = "3\n10\n25\n10\n2\n\n";
  Injected.readSizes = {5, 1, 2, 3, 2, 1};
  const DialogueRun run = RunProgram();
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.output, transcript::Whole(3, "45.00"));
  EXPECT_EQ(run.reads, 6);
}

// The wait after EAGAIN, itself interrupted or failing: taken again, or the
// read fails with the wait's errno.
TEST_F(FaultSweep, TheWaitForAReadyDescriptorIsTakenAgainOrFails) {
  const int32_t finalWait = static_cast<int32_t>(InputLines.size());
  for (const ErrnoRow& row : {ErrnoRow{"EINTR", EINTR, 0}, ErrnoRow{"EINVAL", EINVAL, 87}}) {
    SCOPED_TRACE(std::string("the wait fails with ") + row.name);
    Prepare(false);
    Injected.readFault = {finalWait, -1, EAGAIN, false};
    Injected.pollFault = {1, -1, row.error, false};
    const ParsedRun p = RunAndRead(false);
    ASSERT_TRUE(p.run.exited);
    ASSERT_EQ(p.problem, "");
    EXPECT_EQ(p.run.exitStatus, row.readStop);
    EXPECT_EQ(Calls.polls.size(), row.error == EINTR ? 2u : 1u);
  }
}

}  // namespace
