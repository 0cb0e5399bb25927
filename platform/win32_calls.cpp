// The table of the Windows backend's kernel32 calls (win32_calls.h).  The
// addresses of imported functions are known only once the loader has bound
// them, so the C runtime fills both copies before main.
#include "platform/win32_calls.h"

const Win32Calls Win32SystemCalls = {
    GetStdHandle,          ReadFile,    WriteFile,    WriteConsoleW, GetConsoleMode, FlushConsoleInputBuffer,
    GetConsoleProcessList, SetConsoleCtrlHandler,     GetFileType,   GetLastError,   VirtualQuery,
    SetUnhandledExceptionFilter,        RaiseException, ExitProcess,
};

Win32Calls Win32 = Win32SystemCalls;
