// Running the runtime probe (runtime_probe.cpp) and reading its report.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/error_report_reader.h"
#include "tests/support/process_runner.h"

// The probe at each optimisation level.
inline const std::vector<std::string>& Probes() {
  // Built on the first call and kept until exit, so the returned reference stays valid.
  static const std::vector<std::string> probes = {RUNTIME_PROBE_O0, RUNTIME_PROBE_O2};
  return probes;
}

// The first argument names the probe's case and the second is its number: {"nest", "3"} reaches
// CheckIo four calls deep.
inline RunResult RunProbe(const std::string& probe, std::vector<std::string> arguments,
                          OutputTo outputTo = OutputTo::Pipe, InputFrom inputFrom = InputFrom::Pipe) {
  RunRequest request;
  request.wrapper = TargetEmulator();
  request.command = {probe};
  request.command.insert(request.command.end(), arguments.begin(), arguments.end());
  request.outputTo = outputTo;
  request.inputFrom = inputFrom;
  return RunProcess(request);
}

inline const char ExitHandlerLine[] = "exit handler 2.50\r\n";
// Before it, where the handler or a routine before it was entered with the
// stack pointer off the alignment the ABI gives a routine's entry.
inline const char StackOffAlignmentLine[] = "stack off its alignment\r\n";
