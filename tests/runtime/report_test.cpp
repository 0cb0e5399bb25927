// CheckIo, RunTimeErrorStop and the report they lead to.
#include "runtime/check_io.h"
#include "tests/runtime/runtime_test_support.h"

namespace {

using ReportTest = RuntimeTest;

const uintptr_t CheckReturn = reinterpret_cast<uintptr_t>(CheckIoFromFrameReturn);

TEST_F(ReportTest, CheckIoWithNothingPendingReturnsAndChangesNothing) {
  FrameChain chain(1);
  EXPECT_EQ(RunToExit([&] { CheckIoFromFrame(chain.innermost()); }), -1);
  EXPECT_EQ(PendingIoError, 0);
  EXPECT_EQ(ErrorLocation, 0u);
  EXPECT_EQ(ErrorCode, 0);
  EXPECT_EQ(Record.writeCount, 0);
  EXPECT_EQ(Record.exitCount, 0);
}

TEST_F(ReportTest, CheckIoStopsAtItsOwnReturnPointWithTheCallersFrame) {
  FrameChain chain(1);
  chain.records[0].returnPoint = 0x00401234;
  PendingIoError = 106;
  EXPECT_EQ(RunToExit([&] { CheckIoFromFrame(chain.innermost()); }), 106);
  EXPECT_EQ(Written(), Report(106, CheckReturn, FrameLine(0x00401234)));
  EXPECT_EQ(ErrorLocation, CheckReturn);
  EXPECT_EQ(ErrorFrame, chain.innermost());
  EXPECT_EQ(PendingIoError, 0);
  EXPECT_EQ(Record.exitCount, 1);
}

TEST_F(ReportTest, CodeIsPrintedAndReturnedInFull) {
  for (unsigned code : {1u, 101u, 255u, 256u, 1000u, 65535u}) {
    SetUp();
    EXPECT_EQ(RunToExit([&] { RunTimeErrorStop(static_cast<uint16_t>(code), 0xABCDEF, nullptr); }),
              static_cast<int>(code));
    EXPECT_EQ(Written(), Report(code, 0xABCDEF, "")) << code;
    EXPECT_EQ(ErrorCode, code);
  }
}

// A trap can cut a statement short after a refill failed and before its
// check ran; the code still pending there must not silence the report of
// the trap, nor can one that the last exit handler leaves.
TEST_F(ReportTest, CodeLeftPendingBeforeTheReportDoesNotSilenceIt) {
  PendingIoError = 161;
  EXPECT_EQ(RunToExit([] { RunTimeErrorStop(205, 0x2000, nullptr); }), 205);
  EXPECT_EQ(Written(), Report(205, 0x2000, ""));
}

TEST_F(ReportTest, LocationZeroWritesNothingButEndsWithTheCode) {
  FrameChain chain(2);
  EXPECT_EQ(RunToExit([&] { RunTimeErrorStop(216, 0, chain.innermost()); }), 216);
  EXPECT_EQ(Record.writeCount, 0);
}

TEST_F(ReportTest, StopBeforeTheStreamsAreBoundWritesNothingButEndsWithTheCode) {
  // The streams as the program loads them: zero-filled records.
  for (TextStream* stream : {&InputStream, &OutputStream, &ReportStream, &ErrorStream})
    std::memset(stream, 0, sizeof *stream);
  EXPECT_EQ(RunToExit([] { RunTimeErrorStop(217, 0x1000, nullptr); }), 217);
  EXPECT_EQ(Record.writeCount, 0);
  EXPECT_EQ(PendingIoError, 103);
}

TEST_F(ReportTest, FailedReportWriteSilencesTheRestAndKeepsTheCode) {
  Script.writeFault = {1, true, true, 112, 0};
  FrameChain chain(3);
  PendingIoError = 106;
  EXPECT_EQ(RunToExit([&] { CheckIoFromFrame(chain.innermost()); }), 106);
  EXPECT_EQ(Record.writeCount, 1);
  // The failed drain's code, 101 in place of the system's: nothing after it
  // cleared it or wrote again.
  EXPECT_EQ(PendingIoError, 101);
}

// A window of the program's own closes when it ends: there, after the
// report, one more line and a wait for a fresh Enter (what was typed before
// the stop, in the stream's buffer and in the console, does not count).  Anywhere else, and after a report that could
// not be written, no wait.  The exit status is the stop's in every case,
// also where a console control event (Ctrl-C, the window closed) ends the
// wait: that is asked for once the report is out, before the line.
TEST_F(ReportTest, AloneOnItsConsoleTheStopWaitsForEnterAfterItsReport) {
  const std::string closing = "Appuyez sur Entr\xE9" "e pour fermer la fen\xEA" "tre.\r\n";
  const struct {
    const char* name;
    bool alone;
    bool reportFails;
    std::string typed;  // what the wait finds
    ScriptedFault readFault;
    bool waits;
    uint16_t code;
  } rows[] = {
      {"a window of its own", true, false, "\r\n", {}, true, 106},
      {"a code above 255", true, false, "\r\n", {}, true, 998},
      {"input ends at the wait", true, false, "", {}, true, 106},
      {"the wait's read fails", true, false, "", {1, false, true, 109, 0}, true, 106},
      {"shared console", false, false, "\r\n", {}, false, 106},
      {"report not written", true, true, "\r\n", {}, false, 106},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    SetUp();
    Script.aloneOnConsole = row.alone;
    Script.input = reinterpret_cast<const uint8_t*>(row.typed.data());
    Script.inputLength = static_cast<int32_t>(row.typed.size());
    Script.readFault = row.readFault;
    if (row.reportFails) Script.writeFault = {1, true, true, 112, 0};
    // The rest of the line that held the malformed number, still buffered.
    std::memcpy(InputStream.data, "1,5\r\n", 5);
    InputStream.fillLevel = 5;
    InputStream.position = 3;
    EXPECT_EQ(RunToExit([&] { RunTimeErrorStop(row.code, 0x3000, nullptr); }), row.code);
    if (!row.reportFails) {
      EXPECT_EQ(Written(), Report(row.code, 0x3000, "") + (row.waits ? closing : ""));
    }
    EXPECT_EQ(Record.readCount, row.waits ? 1 : 0) << "a fresh line read, the buffered one dropped";
    // The console's own unread input dropped too, after the report and
    // before the line that asks for Enter.
    EXPECT_EQ(Record.discardCount, 1);
    EXPECT_EQ(Record.writesBeforeDiscard, Record.writeCount - (row.waits ? 1 : 0));
    EXPECT_EQ(Record.inputOffset, row.waits ? static_cast<int32_t>(row.typed.size()) : 0);
    EXPECT_EQ(Record.consoleEventEndCount, row.waits ? 1 : 0);
    if (row.waits) {
      EXPECT_EQ(Record.consoleEventStatus, row.code);
      EXPECT_EQ(Record.writesBeforeConsoleEventEnd, Record.writeCount - 1);
    }
  }
}

}  // namespace
