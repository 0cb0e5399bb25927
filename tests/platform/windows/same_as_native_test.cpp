// stakecalc.exe under Wine against the native program, through a pipe and
// a file: the same bytes and the same exit status for every input, the
// run-time error reports included, apart from their address digits; and
// those addresses lead to the program's own routines in the .exe.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/support/error_report_reader.h"
#include "tests/platform/windows/windows_program.h"

namespace {

std::string Repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

struct Case {
  const char* name;
  std::string input;
};

const Case Cases[] = {
    {"typical", "2\n10\n20\n1.5\n\n"},
    {"typical with CR LF", "2\r\n10\r\n20\r\n1.5\r\n\r\n"},
    {"typical with lone CR", "2\r10\r20\r1.5\r\r"},
    {"rounding of the result", "3\n5\n10\n20\n1.8\n\n"},
    {"odds below 1", "1\n10\n0.5\n\n"},
    {"negative zero result", "1\n-0.001\n2\n\n"},
    {"hexadecimal count", "$2\n10\n20\n1.5\n\n"},
    {"tiny stake is zero", "1\n1e-400\n2\n\n"},
    {"many bets", "1000\n" + Repeated("1\n", 1000) + "2\n\n"},
    {"lines longer than a buffer", Repeated(" ", 300) + "2 " + Repeated("x", 300) + "\n10\n20\n1.5\n\n"},
    {"input ends without a line end", "2\n10\n20\n1.5"},
    {"comma in the count", "1,5\n"},
    {"comma in a stake", "2\n10\n1,5\n"},
    {"comma in the odds", "1\n10\n1,5\n"},
    {"token of 300 digits", "1\n" + Repeated("9", 300) + "\n2\n\n"},
    {"end of input at the count", ""},
    {"end of input at a stake", "3\n10\n"},
    {"stake beyond the double range", "1\n1e400\n"},
    {"odds beyond the double range", "1\n10\n1e400\n"},
    {"quotient beyond the double range", "1\n1e308\n1.0000000001\n"},
    {"running total beyond the double range", "2\n1e308\n1e308\n2\n"},
    {"stake 1e5000", "1\n1e5000\n"},
    {"stake 1e-5000", "1\n1e-5000\n"},
    {"stake 2e4932", "1\n2e4932\n"},
};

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
  for (const Case& c : Cases) {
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
  const struct {
    const char* name;
    std::string input;
    unsigned code;
    const char* function;  // holds the location
  } cases[] = {
      {"comma in the count", "1,5\n", 106, "MainRoutine"},
      {"comma in the odds", "1\n10\n1,5\n", 106, "MainRoutine"},
      {"stake beyond the double range", "1\n1e400\n", 205, "MainRoutine"},
      {"stake 1e5000", "1\n1e5000\n", 205, "ParseReal"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunResult result = RunUnderWine(STAKECALC_WINDOWS_PROGRAM, {}, c.input);
    ParsedReport report = ParseReport(result.output);
    ASSERT_EQ(report.problem, "");
    EXPECT_EQ(report.code, c.code);
    EXPECT_NE(WindowsFunctionAt(STAKECALC_WINDOWS_PROGRAM, report.location).find(c.function),
              std::string::npos)
        << WindowsFunctionAt(STAKECALC_WINDOWS_PROGRAM, report.location);
    std::vector<std::string> names = WindowsFunctionsAt(STAKECALC_WINDOWS_PROGRAM, report.frames);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), "CallMainRoutine");
    if (std::string(c.function) == "MainRoutine") EXPECT_EQ(names.size(), 1u);
    else EXPECT_TRUE(names.size() >= 2 && names[names.size() - 2] == "MainRoutine");
  }
}

}  // namespace
