// Puts the run-time error values, the exit-handler chain, the pending traps
// and the module table back as the program loads them, so that in-process
// tests can end the program again and again.
#pragma once

#include "runtime/error_stop.h"
#include "runtime/module_table.h"
#include "runtime/program_end.h"
#include "runtime/traps.h"

inline void ResetRuntimeState() {
  // Taken at the first call, before any test has started a module.
  static const ModuleTableRecord LoadedTable = ModuleTable;
  ModuleTable = LoadedTable;
  ModuleTable.startedCount = 0;
  ErrorCode = 0;
  ExitStatus = 0;
  ErrorLocation = 0;
  ErrorFrame = nullptr;
  ExitHandler = nullptr;
  PendingTrapCount = 0;
}
