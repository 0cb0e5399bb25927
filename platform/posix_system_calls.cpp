// The system-call table with the real calls (posix_system_calls.h).
#include "platform/posix_system_calls.h"

#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

extern constexpr PosixSystemCalls RealSystemCalls = {read,    write,   poll,   fstat,  isatty, tcgetpgrp,
                                                      getpgrp, tcflush, getenv, signal, _exit};

// Set before any code runs: no constructor, nothing to order.
constinit PosixSystemCalls SystemCalls = RealSystemCalls;
