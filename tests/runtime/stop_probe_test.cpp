// The error stop in a real process: where the report's addresses lead, the
// back-trace limits on a console and elsewhere, damaged frame chains, failing
// standard output, and the end sequence around it.
#include "tests/runtime/probe_support.h"

namespace {

// Each test gets the path of one probe build and runs it as a child process, so a stop or trap
// ends only the child. The label goes by position: the first path is O0, any later one O2, so a
// third would repeat a name, which googletest rejects.
class StopProbeTest : public ::testing::TestWithParam<std::string> {
 protected:
  const std::string& probe() const { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Levels, StopProbeTest, ::testing::ValuesIn(Probes()),
                         [](const auto& info) { return info.index == 0 ? "O0" : "O2"; });

// At depth 0 Nest calls CheckIo at once, so the location lies in Nest and the frames are its three
// callers. Nest and RunCase are matched by substring because their anonymous namespace decorates
// the symbols; MainRoutine is extern "C" and compared whole.
TEST_P(StopProbeTest, LocationIsTheChecksReturnPointAndFramesLeadOutToStartUp) {
  RunResult result = RunProbe(probe(), {"nest", "0"});
  ASSERT_TRUE(result.exited) << DescribeEnd(result);
  EXPECT_EQ(result.exitStatus, 106);
  ParsedReport report = ParseReport(result.output);
  ASSERT_EQ(report.problem, "");
  EXPECT_EQ(report.before, ExitHandlerLine);
  EXPECT_EQ(report.code, 106u);
  EXPECT_NE(FunctionAt(probe(), report.location).find("Nest"), std::string::npos);
  EXPECT_NE(CallBefore(probe(), report.location).find("<CheckIo>"), std::string::npos)
      << "the location is not the return point of a CheckIo call";
  std::vector<std::string> names = FunctionsAt(probe(), report.frames);
  ASSERT_EQ(names.size(), 3u);
  EXPECT_NE(names[0].find("RunCase"), std::string::npos) << names[0];
  EXPECT_EQ(names[1], "MainRoutine");
  EXPECT_EQ(names[2], "CallMainRoutine");
}

// Depth 2 gives five frames: two return points in Nest, then RunCase, MainRoutine and
// CallMainRoutine. The outputs are compared whole, address digits included, so the printed
// addresses must not vary between runs.
TEST_P(StopProbeTest, ReportIsTheSameToAPipeAndToAFileAndOnEveryRun) {
  RunResult first = RunProbe(probe(), {"nest", "2"}, OutputTo::Pipe);
  RunResult second = RunProbe(probe(), {"nest", "2"}, OutputTo::File);
  RunResult third = RunProbe(probe(), {"nest", "2"}, OutputTo::Pipe);
  EXPECT_EQ(ParseReport(first.output).problem, "");
  EXPECT_EQ(ParseReport(first.output).frames.size(), 5u);
  EXPECT_EQ(second.output, first.output);
  EXPECT_EQ(third.output, first.output);
}

// Depth 300 offers 303 frames, 300 in Nest and three outside it, so both limits cut the walk
// short.
TEST_P(StopProbeTest, BackTraceStopsAfterNineRecordsOnAConsoleAnd257Otherwise) {
  const struct {
    OutputTo outputTo;
    InputFrom inputFrom;
    size_t frames;
  } cases[] = {
      {OutputTo::Terminal, InputFrom::Terminal, 9},
      {OutputTo::File, InputFrom::Pipe, 257},
      {OutputTo::Pipe, InputFrom::Pipe, 257},
  };
  for (const auto& c : cases) {
    RunResult result = RunProbe(probe(), {"nest", "300"}, c.outputTo, c.inputFrom);
    ASSERT_TRUE(result.exited) << DescribeEnd(result);
    EXPECT_EQ(result.exitStatus, 106);
    ParsedReport report = ParseReport(result.output);
    ASSERT_EQ(report.problem, "");
    EXPECT_EQ(report.frames.size(), c.frames);
  }
}

// StopWithLink spoils the link of its own record but not the return point, so the walk still
// reports RunCase and ends there. Status 106, not 216, shows that the bad link raised no fault.
TEST_P(StopProbeTest, DamagedLinkEndsTheWalkWithoutAFault) {
  for (const char* damage : {"damaged-unaligned", "damaged-beyond"}) {
    RunResult result = RunProbe(probe(), {damage});
    ASSERT_TRUE(result.exited) << damage << ": " << DescribeEnd(result);
    EXPECT_EQ(result.exitStatus, 106) << damage;
    ParsedReport report = ParseReport(result.output);
    ASSERT_EQ(report.problem, "") << damage;
    ASSERT_EQ(report.frames.size(), 1u) << damage;
    EXPECT_NE(FunctionAt(probe(), report.frames[0]).find("RunCase"), std::string::npos) << damage;
  }
}

// The probe reads the modes and the link before StartModules runs. No I/O error is pending, so its
// CheckIo returns and the program ends normally.
TEST_P(StopProbeTest, StartUpHandsMainRoutineTheTrappingModeAndALinkOfZero) {
  RunResult result = RunProbe(probe(), {"startup-state"});
  ASSERT_TRUE(result.exited) << DescribeEnd(result);
  EXPECT_EQ(result.exitStatus, 0);
  // The modes of the processor's floating-point units, where it has them
  // (FloatUnits): the x87's, and the SSE's on x86-64.
  constexpr NameList units = {"x87", "simd"};
  // A further unit would print a line the expected text lacks; this stops the build until one is
  // added below.
  static_assert(EachNamedIn(FloatUnits, units), "the processor's FloatUnits names a unit not here");
#if defined(STAKECALC_EXTENDED_SOFTWARE)
  // The software form leaves the x87 as the system gives it.
  const std::string control = "control 037F\r\n";
#else
  // 0x1332 reads back as 0x1372: bit 6 is reserved and reads as 1.
  const std::string control = "control 1372\r\n";
#endif
  std::string modes;
  if (Lists(FloatUnits, "x87")) modes += control;
  if (Lists(FloatUnits, "simd")) modes += "simd control 1F80\r\n";
  EXPECT_EQ(result.output, modes + "main link 0\r\n" + ExitHandlerLine);
}

TEST_P(StopProbeTest, NormalEndRunsTheHandlerWritesNoReportAndExitsZero) {
  RunResult result = RunProbe(probe(), {"normal-end"});
  ASSERT_TRUE(result.exited) << DescribeEnd(result);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.output, ExitHandlerLine);
}

// Nest(0) stops with 106, then the handler writes its line and faults, and the access violation's
// 216 replaces that code. Only the handler's line precedes the report, so the first stop wrote
// none.
TEST_P(StopProbeTest, TrapInAnExitHandlerStartsTheEndAgainWithItsOwnReport) {
  RunResult result = RunProbe(probe(), {"trap-in-handler"});
  ASSERT_TRUE(result.exited) << DescribeEnd(result);
  EXPECT_EQ(result.exitStatus, 216);
  ParsedReport report = ParseReport(result.output);
  ASSERT_EQ(report.problem, "");
  EXPECT_EQ(report.before, ExitHandlerLine);  // once: the handler was detached
  EXPECT_EQ(report.code, 216u);
  EXPECT_NE(FunctionAt(probe(), report.location).find("WriteToUnmappedAddress"), std::string::npos);
  EXPECT_EQ(FunctionAt(probe(), report.frames.back()), "CallMainRoutine");
}

}  // namespace
