// The software extended form against the x87 one: each program of the two
// builds (shipped, -O0, -O2) on the same input gives the same output before
// any report, the same exit status, and a report that stops in the same
// routine with the same frames.  Only the address digits may differ.  The
// inputs are the dialogue's rows (tests/e2e/dialogue_cases.h): typical runs,
// roundings to the cent, every place an overflow is delivered, the stops
// that are no fault.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/dialogue_cases.h"
#include "tests/support/error_report_reader.h"
#include "tests/support/process_runner.h"

namespace {

struct ProgramPair {
  const char* name;
  const char* x87;
  const char* software;
};

const ProgramPair Pairs[] = {
    {"shipped", STAKECALC_X87_PROGRAM, STAKECALC_SOFTWARE_PROGRAM},
    {"O0", STAKECALC_X87_PROGRAM_O0, STAKECALC_SOFTWARE_PROGRAM_O0},
    {"O2", STAKECALC_X87_PROGRAM_O2, STAKECALC_SOFTWARE_PROGRAM_O2},
};

RunResult RunProgram(const char* program, const std::string& input) {
  RunRequest request;
  request.command = {program};
  request.input = input;
  return RunProcess(request);
}

TEST(SameAsX87, OutputStatusAndReportRoutines) {
  for (const ProgramPair& pair : Pairs) {
    for (const DialogueCase& c : DialogueCases()) {
      SCOPED_TRACE(std::string(pair.name) + ", " + c.name);
      const RunResult x87 = RunProgram(pair.x87, c.input);
      const RunResult software = RunProgram(pair.software, c.input);
      ASSERT_TRUE(x87.exited && software.exited);
      EXPECT_EQ(software.exitStatus, x87.exitStatus);
      const ParsedReport x87Report = ParseReport(x87.output);
      const ParsedReport softwareReport = ParseReport(software.output);
      if (!x87Report.problem.empty()) {  // no report: the whole output
        EXPECT_EQ(software.output, x87.output);
        continue;
      }
      ASSERT_EQ(softwareReport.problem, "");
      EXPECT_EQ(softwareReport.before, x87Report.before);
      EXPECT_EQ(softwareReport.code, x87Report.code);
      EXPECT_EQ(FunctionAt(pair.software, softwareReport.location),
                FunctionAt(pair.x87, x87Report.location));
      EXPECT_EQ(FunctionsAt(pair.software, softwareReport.frames),
                FunctionsAt(pair.x87, x87Report.frames));
    }
  }
}

}  // namespace
