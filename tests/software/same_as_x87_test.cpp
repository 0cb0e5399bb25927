// The software extended form against the x87 one: each program of the two
// builds (shipped, -O0, -O2) on the same input gives the same output before
// any report, the same exit status, and a report that stops in the same
// routine with the same frames.  Only the address digits may differ.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Typical runs, the borderline roundings, every place an overflow is
// delivered, and a stop that is no fault.
const char* const Inputs[] = {
    "2\n10\n20\n1.5\n\n",
    "3\n0.1\n0.2\n0.3\n1.0000001\n\n",
    "1\n577.096002962\n4\n\n",
    "1\n1e-400\n2\n\n",
    "2\n-10\n3.3333333333333333333\n1.01\n\n",
    "1\n1e400\n",
    "1\n10\n1e400\n",
    "1\n1e308\n1.0000000001\n",
    "2\n1e308\n1e308\n2\n",
    "1\n1e5000\n",
    "1\n1e-5000\n",
    "1\n2e4932\n",
    "1\n1e5000x\n",
    "1\n10,5\n",
};

RunResult RunProgram(const char* program, const std::string& input) {
  RunRequest request;
  request.command = {program};
  request.input = input;
  return RunProcess(request);
}

TEST(SameAsX87, OutputStatusAndReportRoutines) {
  for (const ProgramPair& pair : Pairs) {
    for (const char* input : Inputs) {
      SCOPED_TRACE(std::string(pair.name) + ", input " + input);
      const RunResult x87 = RunProgram(pair.x87, input);
      const RunResult software = RunProgram(pair.software, input);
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
