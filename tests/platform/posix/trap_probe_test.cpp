// Every trap-table row that can arise on the probe's processor, raised in a
// real process: the run-time error number, the report with the fault's
// location and the interrupted frames, the exit handler run first; and the
// faults declined, which end the process by the signal's default action
// with nothing written.  Which rows and which declined faults beyond those
// of every processor: tests/support/processor_NAME.h.
#include <signal.h>

#include "tests/runtime/probe_support.h"
#include "tests/support/trap_cases.h"

namespace {

struct Declined {
  const char* name;
  int signal;
  bool everyProcessor;
};

constexpr Declined DeclinedFaults[] = {
    {"breakpoint", SIGTRAP, false},
    {"no-frame-pointer", SIGILL, true},
    {"other-thread", SIGSEGV, true},
    {"overflow-other-thread", SIGFPE, true},
    {"signal-from-outside", SIGSEGV, true},
    // Its stack within the largest frame's reach below the start-up stack:
    // mapped, so no stack running out.
    {"thread-stack-below-the-stack", SIGSEGV, true},
};
static_assert(EachNamedIn(OwnDeclined, DeclinedFaults), "the processor's OwnDeclined names a fault not above");

// Faults beside the start-up stack, its stack pointer on it: below the
// largest frame's reach, and above the stack.  No stack overflow.
const TrapCase BesideTheStack[] = {
    {"write-far-below-the-stack", 216, "WriteFarBelowTheStack", true},
    {"write-above-the-stack", 216, "WriteAboveTheStack", true},
};

// The frames of a fault raised in a routine that the probe's RunCase
// called, each once and in order: RunCase (missing where the routine keeps
// no frame record of its own), MainRoutine, the start-up routine.  A walk
// that starts one record too far in repeats the faulting routine first.
void ExpectFramesFromRunCaseOut(const std::vector<std::string>& names) {
  ASSERT_GE(names.size(), 2u);
  ASSERT_LE(names.size(), 3u) << names[0] << " " << names[1] << " " << names[2];
  if (names.size() == 3) EXPECT_NE(names[0].find("RunCase"), std::string::npos) << names[0];
  EXPECT_EQ(names[names.size() - 2], "MainRoutine");
  EXPECT_EQ(names.back(), "CallMainRoutine");
}

class TrapProbeTest : public ::testing::TestWithParam<std::string> {
 protected:
  const std::string& probe() const { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Levels, TrapProbeTest, ::testing::ValuesIn(Probes()),
                         [](const auto& info) { return info.index == 0 ? "O0" : "O2"; });

// The fault of `trap` raised in `probe`: its number, the report with its
// location and the interrupted frames, the exit handler run first.
void ExpectStop(const std::string& probe, const TrapCase& trap) {
  SCOPED_TRACE(trap.name);
  RunResult result = RunProbe(probe, {trap.name});
  ASSERT_TRUE(result.exited) << DescribeEnd(result);
  EXPECT_EQ(result.exitStatus, static_cast<int>(trap.code & 0xFF));
  EXPECT_EQ(result.errors, "");
  ParsedReport report = ParseReport(result.output);
  ASSERT_EQ(report.problem, "");
  // The handler computes in extended precision: after a float fault it
  // runs only if the unit was reset, and it runs once, before the report.
  EXPECT_EQ(report.before, ExitHandlerLine);
  EXPECT_EQ(report.code, trap.code);
  EXPECT_NE(FunctionAt(probe, report.location).find(trap.function), std::string::npos)
      << FunctionAt(probe, report.location);
  // From the interrupted routine out to start-up (the stack overflow's
  // walk ends at its limit first; see below).  A leaf without stack use
  // keeps no frame record under GCC's optimiser, so its caller may be
  // missing; MainRoutine and the start-up routine never are.  Every frame
  // is a return point into one of the probe's routines: none is a stale
  // word where a routine that calls nothing saved no return point, none
  // the faulting routine's again.
  if (std::string(trap.name) == "stack-overflow") return;
  ExpectFramesFromRunCaseOut(FunctionsAt(probe, report.frames));
}

TEST_P(TrapProbeTest, EachFaultStopsWithItsNumberAtItsLocation) {
  for (const TrapCase& trap : TrapCases)
    if (TargetRaises(trap)) ExpectStop(probe(), trap);
}

// Where the stack overflow's window ends: every processor, whatever its
// stack's neighbours.
TEST_P(TrapProbeTest, FaultsBesideTheStackAreAccessViolations) {
  for (const TrapCase& trap : BesideTheStack) ExpectStop(probe(), trap);
}

TEST_P(TrapProbeTest, StackOverflowReportWalksTheExhaustedStack) {
  RunResult result = RunProbe(probe(), {"stack-overflow"}, OutputTo::File);
  ASSERT_TRUE(result.exited) << DescribeEnd(result);
  EXPECT_EQ(result.exitStatus, 202);
  ParsedReport report = ParseReport(result.output);
  ASSERT_EQ(report.problem, "");
  ASSERT_EQ(report.frames.size(), 257u);
  for (const std::string& frame : {report.frames.front(), report.frames.back()})
    EXPECT_NE(FunctionAt(probe(), frame).find("Recurse"), std::string::npos);
}

// A frame larger than the reach of the stack probes: the stack pointer
// moves far past the stack's limit before the first store faults, and that
// is a stack overflow still, not an access violation.
TEST_P(TrapProbeTest, StackOverflowInOneLargeFrameStopsWith202) {
  RunResult result = RunProbe(probe(), {"stack-overflow-large-frame"});
  ASSERT_TRUE(result.exited) << DescribeEnd(result);
  EXPECT_EQ(result.exitStatus, 202);
  ParsedReport report = ParseReport(result.output);
  ASSERT_EQ(report.problem, "");
  EXPECT_EQ(report.before, ExitHandlerLine);
  EXPECT_EQ(report.code, 202u);
  EXPECT_NE(FunctionAt(probe(), report.location).find("RecurseInLargeFrames"), std::string::npos)
      << FunctionAt(probe(), report.location);
  // The frames climb through records whose distance from the frame pointer
  // a large frame's prologue sets in two steps on some processors.
  std::vector<std::string> names = FunctionsAt(probe(), report.frames);
  for (const std::string& name : names) EXPECT_NE(name, "??");
#if defined(STAKECALC_TEST_LARGE_FRAME_FAULTS_BEFORE_ITS_RECORD)
  if (names.empty()) return;  // none there, never a wrong one
#endif
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names.back(), "CallMainRoutine");
}

// The stack runs out at a routine's first store into its new frame, before
// it has made its record: the walk starts at its caller's, with the frame
// pointer and return point the routine was entered with.
TEST_P(TrapProbeTest, StackOverflowAtARoutinesEntryWalksOutFromItsCaller) {
  RunResult result = RunProbe(probe(), {"stack-overflow-at-entry"}, OutputTo::File);
  ASSERT_TRUE(result.exited) << DescribeEnd(result);
  EXPECT_EQ(result.exitStatus, 202);
  ParsedReport report = ParseReport(result.output);
  ASSERT_EQ(report.problem, "");
  EXPECT_NE(FunctionAt(probe(), report.location).find("RecurseAtEntry"), std::string::npos)
      << FunctionAt(probe(), report.location);
  ASSERT_EQ(report.frames.size(), 257u);
  std::vector<std::string> nearest(report.frames.begin(), report.frames.begin() + 9);
  nearest.push_back(report.frames.back());
  for (const std::string& name : FunctionsAt(probe(), nearest))
    EXPECT_NE(name.find("RecurseAtEntry"), std::string::npos) << name;
}

// The handler tells a privileged instruction from the other general-
// protection faults by its bytes: at the very end of the mapped code it
// still does, without a fault of its own.  The location is outside the
// file; the frames are the probe's.
TEST_P(TrapProbeTest, PrivilegedInstructionAtTheEndOfMappedCodeStopsWith217) {
  constexpr const TrapCase& trap = TrapCaseNamed("privileged-at-page-end");
  if (!TargetRaises(trap)) GTEST_SKIP() << "an x86-64 instruction and its decoding";
  RunResult result = RunProbe(probe(), {trap.name});
  ASSERT_TRUE(result.exited) << DescribeEnd(result);
  EXPECT_EQ(result.exitStatus, static_cast<int>(trap.code));
  ParsedReport report = ParseReport(result.output);
  ASSERT_EQ(report.problem, "");
  EXPECT_EQ(report.code, trap.code);
  std::vector<std::string> names = FunctionsAt(probe(), report.frames);
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names.back(), "CallMainRoutine");
}

TEST_P(TrapProbeTest, DeclinedFaultsEndByTheSignalWithNothingWritten) {
  for (const Declined& fault : DeclinedFaults) {
    if (!fault.everyProcessor && !Lists(OwnDeclined, fault.name)) continue;
    SCOPED_TRACE(fault.name);
    RunResult result = RunProbe(probe(), {fault.name});
    EXPECT_FALSE(result.exited) << DescribeEnd(result);
    EXPECT_EQ(result.signal, fault.signal) << DescribeEnd(result);
    EXPECT_EQ(result.output, "");  // neither report nor exit handler
  }
}

// The routines a stop reaches run on a stack aligned as the ABI has it at
// a routine's entry: the exit handler says so when it was not, in every
// case above.  Here the fault comes with the stack pointer off that
// alignment (a routine in the processor's assembly moves it by the least
// step, then faults), which the resumption must align again.  And the
// check is seen to notice: a routine called with the stack off it.
TEST_P(TrapProbeTest, TheResumptionAlignsTheStackOfAFaultOffItsAlignment) {
#if defined(STAKECALC_TEST_STACK_ALWAYS_ALIGNED)
  GTEST_SKIP() << TargetProcessor << " faults at a stack pointer off its alignment";
#else
  RunResult noticed = RunProbe(probe(), {"call-off-alignment"});
  EXPECT_TRUE(noticed.exited && noticed.exitStatus == 0) << DescribeEnd(noticed);
  EXPECT_EQ(noticed.output, std::string(StackOffAlignmentLine) + ExitHandlerLine);

  RunResult result = RunProbe(probe(), {"fault-off-alignment"});
  ASSERT_TRUE(result.exited) << DescribeEnd(result);
  EXPECT_EQ(result.exitStatus, 217);
  ParsedReport report = ParseReport(result.output);
  ASSERT_EQ(report.problem, "");
  EXPECT_EQ(report.before, ExitHandlerLine);
  EXPECT_EQ(report.code, 217u);
  EXPECT_EQ(FunctionAt(probe(), report.location), "FaultOffStackAlignment");
#endif
}

// A 64-bit integer division by zero: 200, in the routine that divided, with
// its frames, where the processor or its compiler's runtime raises it.
TEST_P(TrapProbeTest, IntegerDivisionByZeroOf64BitsStopsWith200) {
  constexpr const TrapCase& trap = TrapCaseNamed("divide-integer-64");
  if (!TargetRaises(trap)) GTEST_SKIP() << "not raised on " << TargetProcessor;
  ExpectStop(probe(), trap);
}

// A processor that raises no trap for it gives a quotient and goes on, of
// 32 bits and of 64.
TEST_P(TrapProbeTest, IntegerDivisionByZeroGoesOnWhereTheProcessorRaisesNoTrap) {
  if (TargetRaises(TrapCaseNamed("divide-integer"))) GTEST_SKIP() << "raises 200 on " << TargetProcessor;
  for (const char* name : {TrapCaseNamed("divide-integer").name, TrapCaseNamed("divide-integer-64").name}) {
    SCOPED_TRACE(name);
    RunResult result = RunProbe(probe(), {name});
    EXPECT_TRUE(result.exited && result.exitStatus == 0) << DescribeEnd(result);
    EXPECT_EQ(result.output, ExitHandlerLine);
  }
}

}  // namespace
