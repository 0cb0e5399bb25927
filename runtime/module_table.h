// The modules of the program, fixed when it is built, with the start and end
// routines that start-up and the end sequence run.
#pragma once

#include <cstdint>

typedef void (*ModuleRoutine)();

// Either routine may be absent (null).
struct Module {
  ModuleRoutine start;
  ModuleRoutine end;
};

struct ModuleTableRecord {
  int32_t moduleCount;
  int32_t startedCount;    // modules started so far; 0 at load
  const Module* modules;   // moduleCount entries, in start order
};

// One module, the system module: its start routine binds the standard
// streams (BindStandardStreams); it has no end routine.
extern ModuleTableRecord ModuleTable;

// Runs the start routines in table order, setting startedCount to each
// module's 1-based position after it.  The main routine calls it first.
void StartModules();
