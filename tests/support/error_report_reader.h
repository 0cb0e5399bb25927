// Reading a run-time error report out of a program's output, and naming the
// code addresses it prints with the symbol lookup tool and the disassembler.
#pragma once

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/process_runner.h"
#include "tests/support/program_under_test.h"

// A report as the output shows it: what came before it, then its lines.
struct ParsedReport {
  std::string problem;  // empty when the report is well formed and ends the output
  std::string before;
  unsigned code = 0;
  std::string location;              // the 8 digits
  std::vector<std::string> frames;   // the 8 digits of each frame line
};

inline ParsedReport ParseReport(const std::string& output) {
  ParsedReport report;
  size_t start = output.find("Runtime error ");
  if (start == std::string::npos) {
    report.problem = "no report in: " + output;
    return report;
  }
  report.before = output.substr(0, start);
  std::vector<std::string> lines;
  size_t at = start;
  while (at < output.size()) {
    size_t end = output.find("\r\n", at);
    if (end == std::string::npos) {
      report.problem = "a line without CR LF at the end";
      return report;
    }
    lines.push_back(output.substr(at, end - at));
    at = end + 2;
  }
  static const std::regex first("Runtime error ([0-9]+) at 0x([0-9A-F]{8})");
  static const std::regex frame("  0x([0-9A-F]{8})");
  std::smatch match;
  if (lines.size() < 3 || !std::regex_match(lines[0], match, first)) {
    report.problem = "first line: " + (lines.empty() ? std::string() : lines[0]);
    return report;
  }
  report.code = static_cast<unsigned>(std::stoul(match[1]));
  report.location = match[2];
  if (lines[1] != "  0x" + report.location) {
    report.problem = "second line: " + lines[1];
    return report;
  }
  for (size_t i = 2; i + 1 < lines.size(); ++i) {
    if (!std::regex_match(lines[i], match, frame)) {
      report.problem = "frame line: " + lines[i];
      return report;
    }
    report.frames.push_back(match[1]);
  }
  if (!lines.back().empty()) report.problem = "last line not empty: " + lines.back();
  return report;
}

// The function holding an address of the executable, as the symbol lookup
// tool names it: the outermost one, where functions were inlined into it.
inline std::string FunctionAt(const std::string& executable, const std::string& digits) {
  RunRequest request;
  request.command = {STAKECALC_TEST_ADDR2LINE, "-e", executable, "-f", "-C", "-i", "0x" + digits};
  RunResult result = RunProcess(request);
  std::istringstream lines(result.output);
  std::string function, place;
  std::string outermost;
  while (std::getline(lines, function) && std::getline(lines, place)) outermost = function;
  return outermost;
}

inline std::vector<std::string> FunctionsAt(const std::string& executable,
                                            const std::vector<std::string>& digits) {
  std::vector<std::string> names;
  for (const std::string& d : digits) names.push_back(FunctionAt(executable, d));
  return names;
}

// The call instruction that ends just before an address (a return point),
// or before its delay slot: the disassembler's line for it.
inline std::string CallBefore(const std::string& executable, const std::string& digits) {
  const unsigned length = CallInstructionLength();
  unsigned long address = std::stoul(digits, nullptr, 16) - DelaySlotLength();
  std::ostringstream from, to;
  from << "--start-address=0x" << std::hex << address - length;
  to << "--stop-address=0x" << std::hex << address;
  RunRequest request;
  request.command = {STAKECALC_TEST_OBJDUMP, "-d", "--no-show-raw-insn", from.str(), to.str(), executable};
  RunResult result = RunProcess(request);
  std::string last;
  std::istringstream lines(result.output);
  for (std::string line; std::getline(lines, line);)
    if (line.find(":\t") != std::string::npos) last = line;
  return last;
}
