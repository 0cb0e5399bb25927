// The programs the runtime's end-to-end suites run the dialogue in: the one
// this build ships, and the whole program rebuilt at -O0 and at -O2.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/dialogue_cases.h"
#include "tests/e2e/dialogue_transcript.h"
#include "tests/support/error_report_reader.h"
#include "tests/support/process_runner.h"

// The order matters: ProgramName labels these entries by their position. The vector is built on
// the first call and shared by later ones.
inline const std::vector<std::string>& Programs() {
  static const std::vector<std::string> programs = {STAKECALC_TEST_PROGRAM, STAKECALC_TEST_PROGRAM_O0,
                                                    STAKECALC_TEST_PROGRAM_O2};
  return programs;
}

// Test names may hold only letters, digits and underscores, so the paths themselves cannot serve.
// A program added to Programs needs an entry here at the same position, or the index runs past the
// array.
inline std::string ProgramName(const ::testing::TestParamInfo<std::string>& info) {
  static const char* const names[] = {"Shipped", "O0", "O2"};
  return names[info.index];
}

inline RunResult RunDialogue(const std::string& program, const std::string& input,
                             OutputTo outputTo = OutputTo::Pipe, InputFrom inputFrom = InputFrom::Pipe,
                             const char* locale = "C") {
  RunRequest request;
  request.locale = locale;
  request.wrapper = TargetEmulator();
  request.command = {program};
  request.input = input;
  request.outputTo = outputTo;
  request.inputFrom = inputFrom;
  return RunProcess(request);
}

// Location and frames come without their "0x". The location is printed twice, in the heading and
// as the first address line, so frames must not repeat it; an empty line closes the report.
inline std::string ReportText(unsigned code, const std::string& location,
                              const std::vector<std::string>& frames) {
  std::string text = "Runtime error " + std::to_string(code) + " at 0x" + location + "\r\n  0x" +
                     location + "\r\n";
  for (const std::string& frame : frames) text += "  0x" + frame + "\r\n";
  return text + "\r\n";
}

// A stop of the dialogue in `program` as its row says: the dialogue's lines,
// then the report, byte for byte apart from its address digits; the
// location in the row's routine; the frames out to the main routine and
// start-up.  A check's stop (106) is its statement's: in the main routine
// itself, at the return point of its CheckIo call.  Gives the location.
inline std::string ExpectStopAsItsRowSays(const std::string& program, const DialogueCase& c) {
  SCOPED_TRACE(c.name);
  RunResult result = RunDialogue(program, c.input);
  EXPECT_TRUE(result.exited) << DescribeEnd(result);
  EXPECT_EQ(result.exitStatus, c.exitStatus);
  EXPECT_EQ(result.errors, "");
  ParsedReport report = ParseReport(result.output);
  EXPECT_EQ(report.problem, "");
  if (!result.exited || !report.problem.empty()) return "";
  EXPECT_EQ(result.output, c.output + ReportText(static_cast<unsigned>(c.exitStatus), report.location,
                                                 report.frames));
  const std::string function = FunctionAt(program, report.location);
  bool expected = false;
  for (const std::string& name : c.stopsIn)
    expected = expected || (c.exitStatus == 106 ? function == name : function.find(name) != std::string::npos);
  EXPECT_TRUE(expected) << "stops in " << function;
  if (c.exitStatus == 106)
    EXPECT_NE(CallBefore(program, report.location).find("<CheckIo>"), std::string::npos)
        << "the location is not the return point of a CheckIo call";
  std::vector<std::string> names = FunctionsAt(program, report.frames);
  EXPECT_FALSE(names.empty());
  if (names.empty()) return report.location;
  EXPECT_EQ(names.back(), "CallMainRoutine");
  if (function == "MainRoutine") EXPECT_EQ(names.size(), 1u);
  else EXPECT_TRUE(names.size() >= 2 && names[names.size() - 2] == "MainRoutine");
  return report.location;
}
