// Running the Windows build's programs under Wine from a native test, and
// naming their code addresses with the MinGW symbol lookup tool.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/process_runner.h"

inline RunResult RunUnderWine(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& input, InputFrom inputFrom = InputFrom::Pipe,
                              OutputTo outputTo = OutputTo::Pipe) {
  RunRequest request;
  request.wrapper = {STAKECALC_WINE_RUN};
  request.command = {program};
  request.command.insert(request.command.end(), arguments.begin(), arguments.end());
  request.input = input;
  request.inputFrom = inputFrom;
  request.outputTo = outputTo;
  return RunProcess(request);
}

// The function holding an address of a Windows executable, as addr2line
// names it (the routines written in assembly too: their sources carry the
// debug entries it reads): the outermost one, where functions were inlined
// into it.
inline std::string WindowsFunctionAt(const std::string& executable, const std::string& digits) {
  RunRequest request;
  request.command = {STAKECALC_MINGW_ADDR2LINE, "-e", executable, "-f", "-C", "-i", "0x" + digits};
  RunResult result = RunProcess(request);
  std::istringstream lines(result.output);
  std::string function, place, outermost;
  while (std::getline(lines, function) && std::getline(lines, place)) outermost = function;
  return outermost;
}

inline std::vector<std::string> WindowsFunctionsAt(const std::string& executable,
                                                   const std::vector<std::string>& digits) {
  std::vector<std::string> names;
  for (const std::string& d : digits) names.push_back(WindowsFunctionAt(executable, d));
  return names;
}
