// The system calls of a run of the shipped executable, counted with strace:
// one write per output line, one 256-byte read per block of input (plus the
// read that finds the end, when the input stops short of the final Enter),
// and no other call whose number grows with the number of bets.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bet_input.h"
#include "process_runner.h"

namespace {

struct Call {
  std::string name;
  int descriptor = -1;  // read and write only
  long requested = 0;   // read and write only
  long result = 0;
};

struct TracedRun {
  RunResult result;
  std::vector<Call> calls;
  std::string skip;  // why the run could not be traced, or empty
};

std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':'))
    if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return dir + "/" + name;
  return "";
}

std::vector<Call> ParseTrace(const std::string& log) {
  // With -s 0 every buffer shows as "" or ""..., so the counts are the last
  // arguments: read(0, ""..., 256) = 13
  static const std::regex transfer(R"(^(read|write)\((\d+), "*(\.\.\.)?, (\d+)\)\s+= (-?\d+))");
  static const std::regex other(R"(^(\w+)\()");
  std::vector<Call> calls;
  std::istringstream lines(log);
  std::string line;
  std::smatch m;
  while (std::getline(lines, line)) {
    Call call;
    if (std::regex_search(line, m, transfer)) {
      call.name = m[1];
      call.descriptor = std::stoi(m[2]);
      call.requested = std::stol(m[4]);
      call.result = std::stol(m[5]);
    } else if (std::regex_search(line, m, other)) {
      call.name = m[1];
    } else {
      continue;
    }
    calls.push_back(call);
  }
  return calls;
}

TracedRun Trace(const std::string& input, OutputTo outputTo = OutputTo::File, const char* locale = "C") {
  TracedRun run;
  std::string strace = FindOnPath("strace");
  if (strace.empty()) {
    run.skip = "strace is not installed: the system calls of a run are not counted";
    return run;
  }
  char logPath[] = "/tmp/stakecalc-strace-XXXXXX";
  int log = mkstemp(logPath);
  if (log < 0) {
    run.skip = "no temporary file for the trace";
    return run;
  }
  close(log);

  RunRequest request;
  request.wrapper = {strace, "-qq", "-e", "signal=none", "-s", "0", "-o", logPath, "--"};
  request.command = {STAKECALC_TEST_EXECUTABLE};
  request.input = input;
  request.inputFrom = InputFrom::File;
  request.outputTo = outputTo;
  request.locale = locale;
  request.timeoutSeconds = 60;
  run.result = RunProcess(request);

  std::ifstream file(logPath);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::remove(logPath);
  run.calls = ParseTrace(text);
  // strace itself refused (no ptrace in this sandbox): nothing to judge.
  if (run.calls.empty() && run.result.errors.find("ptrace") != std::string::npos)
    run.skip = "strace cannot trace here: " + run.result.errors;
  return run;
}

bool IsInputRead(const Call& c) { return c.name == "read" && c.descriptor == 0; }
bool IsOutputWrite(const Call& c) { return c.name == "write" && c.descriptor == 1; }

// Every call other than the reads of standard input and the writes of
// standard output, by name and descriptor, in order, from the dialogue's
// first line on.  What comes before it cannot depend on the input, and
// need not be the same from one run to the next: a sanitizer's start-up
// reads /proc/self/maps in as many reads as its size takes.
std::vector<std::string> OtherCalls(const std::vector<Call>& calls) {
  std::vector<std::string> names;
  bool started = false;
  for (const Call& c : calls) {
    started = started || IsOutputWrite(c);
    if (started && !IsInputRead(c) && !IsOutputWrite(c))
      names.push_back(c.descriptor < 0 ? c.name : c.name + "(" + std::to_string(c.descriptor) + ")");
  }
  return names;
}

std::vector<std::string> OutputLines(const std::string& output) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = output.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(output.substr(start, end + 2 - start));
  if (start < output.size()) lines.push_back(output.substr(start));
  return lines;
}

struct Case {
  const char* name;
  int bets;
  const char* lineEnd;
  bool finalEnter;
};

const Case Cases[] = {
    {"no bets", 0, "\n", true},
    {"one bet", 1, "\n", true},
    {"400 bets, LF", 400, "\n", true},
    {"400 bets, CR LF: pairs split across blocks", 400, "\r\n", true},
    {"400 bets, input ends before the final Enter", 400, "\n", false},
};

std::string InputOf(const Case& c) {
  BetInputShape shape;
  shape.lineEnd = c.lineEnd;
  shape.finalEnter = c.finalEnter;
  return MakeBetInput(c.bets, shape);
}

TEST(SystemCalls, OneWritePerLineAndOneReadPerBlock) {
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.name);
    std::string input = InputOf(c);
    if (std::string(c.lineEnd) == "\r\n") {
      bool split = false;
      for (size_t end = 255; end < input.size(); end += 256) split = split || input[end] == '\r';
      ASSERT_TRUE(split) << "no CR ends a block: the case lost its point";
    }
    TracedRun run = Trace(input);
    if (!run.skip.empty()) GTEST_SKIP() << run.skip;
    ASSERT_TRUE(run.result.exited && run.result.exitStatus == 0) << DescribeEnd(run.result);

    long blocks = (static_cast<long>(input.size()) + 255) / 256;
    long expectedReads = blocks + (c.finalEnter ? 0 : 1);
    std::vector<Call> reads;
    for (const Call& call : run.calls)
      if (IsInputRead(call)) reads.push_back(call);
    long bytesRead = 0;
    for (const Call& read : reads) {
      EXPECT_EQ(read.requested, 256);
      bytesRead += read.result;
    }
    EXPECT_EQ(static_cast<long>(reads.size()), expectedReads) << input.size() << " input bytes";
    EXPECT_EQ(bytesRead, static_cast<long>(input.size()));
    if (!c.finalEnter && !reads.empty()) {
      EXPECT_EQ(reads.back().result, 0) << "the last read finds the end";
    }

    // Four lines of introduction, one prompt per bet, the odds prompt, the
    // result introduction, the result and the farewell.
    std::vector<std::string> lines = OutputLines(run.result.output);
    EXPECT_EQ(lines.size(), static_cast<size_t>(8 + c.bets));
    std::vector<long> writes;
    for (const Call& call : run.calls)
      if (IsOutputWrite(call)) {
        EXPECT_EQ(call.result, call.requested);
        writes.push_back(call.requested);
      }
    std::vector<long> lineLengths;
    for (const std::string& line : lines) lineLengths.push_back(static_cast<long>(line.size()));
    EXPECT_EQ(writes, lineLengths) << "each write is one whole line";
  }
}

// A terminal in a UTF-8 locale is given each line in UTF-8, still in one
// write.
TEST(SystemCalls, OneWritePerLineInAUtf8Terminal) {
  BetInputShape shape;
  TracedRun run = Trace(MakeBetInput(400, shape), OutputTo::Terminal, "C.UTF-8");
  if (!run.skip.empty()) GTEST_SKIP() << run.skip;
  ASSERT_TRUE(run.result.exited && run.result.exitStatus == 0) << DescribeEnd(run.result);
  ASSERT_NE(run.result.output.find("d\xC3\xA9" "cline"), std::string::npos) << "not UTF-8";
  std::vector<long> writes;
  for (const Call& call : run.calls)
    if (IsOutputWrite(call)) writes.push_back(call.requested);
  std::vector<long> lineLengths;
  for (const std::string& line : OutputLines(run.result.output)) lineLengths.push_back(static_cast<long>(line.size()));
  EXPECT_EQ(lineLengths.size(), 408u);
  EXPECT_EQ(writes, lineLengths) << "each write is one whole line";
}

TEST(SystemCalls, NothingElseGrowsWithTheBets) {
  std::vector<std::string> reference;
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.name);
    TracedRun run = Trace(InputOf(c));
    if (!run.skip.empty()) GTEST_SKIP() << run.skip;
    ASSERT_TRUE(run.result.exited && run.result.exitStatus == 0) << DescribeEnd(run.result);
    std::vector<std::string> others = OtherCalls(run.calls);
    if (&c == &Cases[0]) {
      reference = others;
      ASSERT_FALSE(reference.empty()) << "the trace holds no end of the run";
    } else {
      EXPECT_EQ(others, reference);
    }
  }
}

}  // namespace
