// Every trap-table row raised in a 32-bit Windows process under Wine, as the
// system delivers it to the unhandled-exception filter: the run-time error
// number, the exit handler run first, the report with the fault's location
// and the interrupted frames; INTO and BOUND among them.  (The declined
// faults and the exit statuses in full: exit_status_test.cpp, in Windows.)
#include <gtest/gtest.h>

#include <string>

#include "tests/support/error_report_reader.h"
#include "tests/support/trap_cases.h"
#include "tests/platform/windows/windows_program.h"

namespace {

const char ExitHandlerLine[] = "exit handler 2.50\r\n";

RunResult RunProbe(const std::string& name, OutputTo outputTo = OutputTo::Pipe) {
  return RunUnderWine(STAKECALC_WINDOWS_TRAP_PROBE, {name}, "", InputFrom::Pipe, outputTo);
}

TEST(WindowsTraps, EachFaultStopsWithItsNumberAtItsLocation) {
  for (const TrapCase& trap : TrapCases) {
    SCOPED_TRACE(trap.name);
    RunResult result = RunProbe(trap.name);
    ASSERT_TRUE(result.exited) << DescribeEnd(result);
    EXPECT_EQ(result.exitStatus, static_cast<int>(trap.code));
    EXPECT_EQ(result.errors, "");
    ParsedReport report = ParseReport(result.output);
    ASSERT_EQ(report.problem, "");
    // After a float fault the handler's extended arithmetic works only if
    // the unit was reset; it runs once, before the report.
    EXPECT_EQ(report.before, ExitHandlerLine);
    EXPECT_EQ(report.code, trap.code);
    std::string function = WindowsFunctionAt(STAKECALC_WINDOWS_TRAP_PROBE, report.location);
    EXPECT_NE(function.find(trap.function), std::string::npos) << function;
    // The stack overflow's walk ends at its limit first (see below).
    if (std::string(trap.name) == "stack-overflow") continue;
    // Each frame once, in order: RunCase (missing where the faulting
    // routine keeps no frame record), MainRoutine, the start-up routine,
    // each named by addr2line itself.
    std::vector<std::string> names = WindowsFunctionsAt(STAKECALC_WINDOWS_TRAP_PROBE, report.frames);
    ASSERT_GE(names.size(), 2u);
    ASSERT_LE(names.size(), 3u) << names[0] << " " << names[1] << " " << names[2];
    if (names.size() == 3) {
      EXPECT_NE(names[0].find("RunCase"), std::string::npos) << names[0];
    }
    EXPECT_EQ(names[names.size() - 2], "MainRoutine");
    EXPECT_EQ(names.back(), "CallMainRoutine");
  }
}

TEST(WindowsTraps, StackOverflowStopsOnTheReserveStackAndWalksTheExhaustedOne) {
  RunResult result = RunProbe("stack-overflow", OutputTo::File);
  ASSERT_TRUE(result.exited) << DescribeEnd(result);
  EXPECT_EQ(result.exitStatus, 202);
  ParsedReport report = ParseReport(result.output);
  ASSERT_EQ(report.problem, "");
  EXPECT_EQ(report.before, ExitHandlerLine);
  ASSERT_EQ(report.frames.size(), 257u);  // the limit when the report is not on a console
  for (const std::string& frame : {report.frames.front(), report.frames.back()})
    EXPECT_NE(WindowsFunctionAt(STAKECALC_WINDOWS_TRAP_PROBE, frame).find("Recurse"), std::string::npos);
}

}  // namespace
