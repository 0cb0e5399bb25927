// The kernel32 calls of the Windows backend.  The backend makes each of them
// through this table, which holds the system's own functions: a test puts a
// function of its own in one slot, runs, and puts the system's back from
// Win32SystemCalls.  The program never changes it.
#pragma once

#include <windows.h>

struct Win32Calls {
  decltype(&GetStdHandle) getStdHandle;
  decltype(&ReadFile) readFile;
  decltype(&WriteFile) writeFile;
  decltype(&WriteConsoleW) writeConsoleW;
  decltype(&GetConsoleMode) getConsoleMode;
  decltype(&FlushConsoleInputBuffer) flushConsoleInputBuffer;
  decltype(&GetConsoleProcessList) getConsoleProcessList;
  decltype(&SetConsoleCtrlHandler) setConsoleCtrlHandler;
  decltype(&GetFileType) getFileType;
  decltype(&GetLastError) getLastError;
  decltype(&VirtualQuery) virtualQuery;
  decltype(&SetUnhandledExceptionFilter) setUnhandledExceptionFilter;
  decltype(&RaiseException) raiseException;
  decltype(&ExitProcess) exitProcess;
};

// The calls the backend makes.
extern Win32Calls Win32;

// The system's own functions.
extern const Win32Calls Win32SystemCalls;
