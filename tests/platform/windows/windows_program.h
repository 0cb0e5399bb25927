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

// The code symbol at or below an address, without the "_" that i386 puts in
// front of C names: the routines written in assembly have no debug
// information, only their symbol.
inline std::string WindowsSymbolAt(const std::string& executable, unsigned long address) {
  RunRequest request;
  request.command = {STAKECALC_MINGW_NM, "-n", "--defined-only", executable};
  RunResult result = RunProcess(request);
  std::istringstream lines(result.output);
  std::string nearest;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string value, type, name;
    if (!(fields >> value >> type >> name) || (type != "T" && type != "t")) continue;
    if (std::stoul(value, nullptr, 16) > address) break;
    nearest = name;
  }
  if (!nearest.empty() && nearest[0] == '_') nearest.erase(0, 1);
  return nearest;
}

// The function holding an address of a Windows executable: the outermost
// one, where functions were inlined into it.
inline std::string WindowsFunctionAt(const std::string& executable, const std::string& digits) {
  RunRequest request;
  request.command = {STAKECALC_MINGW_ADDR2LINE, "-e", executable, "-f", "-C", "-i", "0x" + digits};
  RunResult result = RunProcess(request);
  std::istringstream lines(result.output);
  std::string function, place, outermost;
  while (std::getline(lines, function) && std::getline(lines, place)) outermost = function;
  if (outermost == "??") return WindowsSymbolAt(executable, std::stoul(digits, nullptr, 16));
  return outermost;
}

inline std::vector<std::string> WindowsFunctionsAt(const std::string& executable,
                                                   const std::vector<std::string>& digits) {
  std::vector<std::string> names;
  for (const std::string& d : digits) names.push_back(WindowsFunctionAt(executable, d));
  return names;
}
