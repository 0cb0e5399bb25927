// stakecalc.exe under Wine against the native program, through a pipe and
// a file: the same bytes and the same exit status for every row of
// tests/e2e/dialogue_cases.h, the run-time error reports included, apart
// from their address digits; and those addresses lead to the routines the
// rows name in the .exe.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/e2e/dialogue_cases.h"
#include "tests/support/error_report_reader.h"
#include "tests/platform/windows/windows_program.h"

namespace {

RunResult RunNative(const std::string& input, InputFrom from) {
  RunRequest request;
  request.command = {STAKECALC_NATIVE_PROGRAM};
  request.input = input;
  request.inputFrom = from;
  return RunProcess(request);
}

std::string WithoutAddressDigits(const std::string& output) {
  static const std::regex address("0x[0-9A-F]{8}\r\n");
  return std::regex_replace(output, address, "0x........\r\n");
}

class SameAsNative : public ::testing::TestWithParam<InputFrom> {};

INSTANTIATE_TEST_SUITE_P(Input, SameAsNative, ::testing::Values(InputFrom::Pipe, InputFrom::File),
                         [](const ::testing::TestParamInfo<InputFrom>& input) {
                           return std::string(input.param == InputFrom::Pipe ? "Pipe" : "File");
                         });

TEST_P(SameAsNative, SameBytesAndStatusDigitsAside) {
  for (const DialogueCase& c : DialogueCases()) {
    SCOPED_TRACE(c.name);
    RunResult native = RunNative(c.input, GetParam());
    RunResult windows = RunUnderWine(STAKECALC_WINDOWS_PROGRAM, {}, c.input, GetParam());
    ASSERT_TRUE(native.exited) << DescribeEnd(native);
    ASSERT_TRUE(windows.exited) << DescribeEnd(windows);
    EXPECT_EQ(windows.exitStatus, native.exitStatus);
    EXPECT_EQ(WithoutAddressDigits(windows.output), WithoutAddressDigits(native.output));
    EXPECT_EQ(windows.errors, "");
  }
}

// Where each report's addresses lead in the .exe: the statement's check in
// the main routine, or the routine the x87 delivered the fault in, then out
// to the main routine and start-up.
TEST(WindowsReport, AddressesResolveToTheProgramsRoutines) {
  for (const DialogueCase& c : DialogueCases()) {
    if (c.stopsIn.empty()) continue;
    SCOPED_TRACE(c.name);
    RunResult result = RunUnderWine(STAKECALC_WINDOWS_PROGRAM, {}, c.input);
    ParsedReport report = ParseReport(result.output);
    ASSERT_EQ(report.problem, "");
    EXPECT_EQ(report.code, static_cast<unsigned>(c.exitStatus));
    const std::string function = WindowsFunctionAt(STAKECALC_WINDOWS_PROGRAM, report.location);
    bool expected = false;
    for (const std::string& name : c.stopsIn) expected = expected || function.find(name) != std::string::npos;
    EXPECT_TRUE(expected) << "stops in " << function;
    std::vector<std::string> names = WindowsFunctionsAt(STAKECALC_WINDOWS_PROGRAM, report.frames);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), "CallMainRoutine");
    if (function == "MainRoutine") EXPECT_EQ(names.size(), 1u);
    else EXPECT_TRUE(names.size() >= 2 && names[names.size() - 2] == "MainRoutine");
  }
}

}  // namespace
