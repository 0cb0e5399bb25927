// The programs the runtime's end-to-end suites run the dialogue in: the one
// this build ships, and the whole program rebuilt at -O0 and at -O2.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
