// The end sequence shared by the normal end and every run-time error stop.
#pragma once

// Head of the exit-handler chain; none at start.  A module that needs
// clean-up at the end keeps the value it finds here in a variable of its own
// and stores its routine in its place; that routine first stores the kept
// value back, then does its work.  So handlers run newest first, each once;
// one that does not put the value back cuts off those installed before it.
// A handler tells an end by error by ErrorLocation (or ErrorCode) not 0.
typedef void (*ExitRoutine)();
extern ExitRoutine ExitHandler;

// In this order: the exit handlers (PendingIoError cleared before each, the
// head detached before it runs), the end routines of the started modules
// (last started first, the started count lowered before each), the
// run-time error report when ErrorLocation is not 0; after a stop, what was
// typed ahead and not yet read is discarded (InputStream's buffer, and a
// terminal's or console's input: OsDiscardUnreadInput), and a window of the
// program's own waits for Enter; then the trap filter is removed and the
// process ends with ExitStatus.  No stream is drained or closed: every line
// has gone out at its line end.
[[noreturn]] void ProgramEnd();
