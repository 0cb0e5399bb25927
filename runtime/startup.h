// Start-up, and what the application's main routine is given.
#pragma once

#include "runtime/module_table.h"
#include "runtime/program_end.h"

// Provided by the application.  Runs in its own frame, whose link is 0:
// StartModules(), then the dialogue's steps, then ProgramEnd().
extern "C" [[noreturn]] void MainRoutine();

// The start-up routine, entered from the process entry: prepares the
// process, installs the trap filter and the software extended format's
// delivery, records the start-up stack, re-initialises the x87 with
// StartupControlWord, clears the frame pointer and calls MainRoutine.
[[noreturn]] void StartProgram();
