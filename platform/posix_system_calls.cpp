// The system-call table with the real calls (posix_system_calls.h).
#include "platform/posix_system_calls.h"

#include <unistd.h>

extern constexpr PosixSystemCalls RealSystemCalls = {read, write, poll, fstat, signal, _exit};

// Set before any code runs: no constructor, nothing to order.
constinit PosixSystemCalls SystemCalls = RealSystemCalls;
