// The whole program, in process, over the real POSIX backend: start-up,
// the dialogue and the end sequence, run as often as a fuzzer or a sweep
// likes, each run starting from the values the program has at load.  The
// standard descriptors are served by injected system calls (Injected, see
// tests/support/injected_system_calls.h), so that the backend's own
// retries, waits and error numbering take every failure.  Arithmetic traps
// go through the backend's signal handling and the program's trap filter;
// the process's signal dispositions are put back after each run.
//
// Then the output is read back as the dialogue's lines and the report, and
// judged against what a run may show.
#pragma once

#include <errno.h>

#include <cstdint>
#include <string>

#include "tests/support/injected_system_calls.h"

struct DialogueRun {
  bool exited = false;       // the end sequence reached the exit, once
  uint16_t exitStatus = 0;
  bool trapped = false;      // the trap filter took a fault
  std::string output;        // bytes standard output took
  int32_t errorWrites = 0;   // writes on standard error (there must be none)
  int32_t foreignReads = 0;  // reads on any descriptor but standard input
  int32_t reads = 0;
  int32_t writes = 0;
  std::vector<FlushRequest> flushes;  // tcflush calls
};

// Runs the program once.  Fill in Injected after ResetInjectedCalls() and
// before the call; the call sets the exit jump and the table itself.
DialogueRun RunProgram();

// The errno values a failed read or write may give, each with the number
// the program stops with when a read fails with it and the failure stays
// pending (the final wait, or a read ending a token): the Windows code the
// backend names it by, as the stop numbers it.  A failed write always stops
// with 101.  The last row is one the backend does not name.
struct ErrnoRow {
  const char* name;
  int error;
  uint16_t readStop;
};
inline const ErrnoRow ErrnoRows[] = {
    {"EBADF", EBADF, 6},
    {"EACCES", EACCES, 5},
    {"EPERM", EPERM, 5},
    {"ENOSPC", ENOSPC, 112},
    {"EDQUOT", EDQUOT, 112},
    {"EPIPE", EPIPE, 232},
    {"EIO", EIO, 161},
    {"EISDIR", EISDIR, 1},
    {"EINVAL", EINVAL, 87},
    {"EFAULT", EFAULT, 998},
    {"EFBIG", EFBIG, 223},
    {"ENXIO", ENXIO, 152},
    {"ENODEV", ENODEV, 152},
    {"ECONNRESET", ECONNRESET, 64},
    {"ETIMEDOUT", ETIMEDOUT, 162},
};
inline const int32_t ErrnoRowCount = static_cast<int32_t>(sizeof ErrnoRows / sizeof ErrnoRows[0]);

// The dialogue's lines as they may appear.
enum class LineKind {
  Introduction,    // the publisher's site and the disclaimer
  DecimalPoint,
  Empty,
  CountPrompt,
  StakePrompt,
  OddsPrompt,
  Rejection,
  ResultIntro,
  Result,
  Farewell,
};

// What the output shows, when it has the form of a run.
struct Transcript {
  std::vector<LineKind> lines;  // the complete dialogue lines, in order
  int32_t stakePrompts = 0;     // numbered 1, 2, … without a gap
  std::string result;           // the result line's text, if written
  std::string cutLine;          // the bytes of a line cut by a failed write
  bool report = false;          // a report (possibly cut) follows
  bool reportComplete = false;  // all its lines, the empty last one included
  uint32_t reportCode = 0;
  int32_t frameLines = 0;
};

// Reads `output` as dialogue lines (in the dialogue's order) followed by an
// optional report.  `cutAllowed`: a failed or short write may have cut the
// last dialogue line or the report.  Returns an empty string, or what does
// not fit.
std::string ReadTranscript(const std::string& output, bool cutAllowed, Transcript* transcript);

// The exact bytes of the dialogue's lines, for building expectations.
std::string DialogueLine(LineKind kind, int32_t stakeNumber = 0);
