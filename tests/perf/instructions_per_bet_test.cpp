// The user-space instructions a bet costs, counted by callgrind (exact, the
// same on every run) on the shipped program of each arithmetic form: the
// difference between runs of 40,000 and 20,000 bets of the benchmark's
// input, divided by 20,000, so that start-up and the end sequence drop out.
// A count, not a time: it fails only when the code grows.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <string>

#include "bench/bet_input.h"
#include "process_runner.h"

namespace {

struct Form {
  const char* name;
  const char* program;
  long limit;  // instructions per bet
};

const Form Forms[] = {
    {"x87", STAKECALC_X87_PROGRAM, STAKECALC_X87_INSTRUCTIONS_PER_BET},
    {"software", STAKECALC_SOFTWARE_PROGRAM, STAKECALC_SOFTWARE_INSTRUCTIONS_PER_BET},
};

// The instructions of one run of `program` on `bets` bets, or -1 with the
// reason in `why`.
long long Instructions(const char* program, long bets, std::string* why) {
  RunRequest request;
  request.wrapper = {STAKECALC_VALGRIND, "--tool=callgrind", "--callgrind-out-file=/dev/null"};
  request.command = {program};
  request.input = MakeBetInput(bets, BetInputShape{});
  request.inputFrom = InputFrom::File;
  request.timeoutSeconds = 120;
  const RunResult run = RunProcess(request);
  if (!run.exited || run.exitStatus != 0) {
    *why = DescribeEnd(run) + ": " + run.errors;
    return -1;
  }
  std::smatch m;
  static const std::regex collected(R"(Collected : (\d+))");
  if (!std::regex_search(run.errors, m, collected)) {
    *why = "no count in callgrind's summary: " + run.errors;
    return -1;
  }
  return std::stoll(m[1]);
}

TEST(InstructionsPerBet, AtMostTheLimitInEachForm) {
  for (const Form& form : Forms) {
    SCOPED_TRACE(form.name);
    if (form.program[0] == '\0') continue;  // this build has no program of this form
    std::ifstream exists(form.program);
    if (!exists) {
      ADD_FAILURE() << form.program << " was not built";
      continue;
    }
    std::string why;
    const long long shorter = Instructions(form.program, 20000, &why);
    ASSERT_GE(shorter, 0) << why;
    const long long longer = Instructions(form.program, 40000, &why);
    ASSERT_GE(longer, 0) << why;
    const double perBet = static_cast<double>(longer - shorter) / 20000;
    std::printf("%s: %.1f instructions per bet (limit %ld)\n", form.name, perBet, form.limit);
    EXPECT_LE(perBet, form.limit);
  }
}

}  // namespace
