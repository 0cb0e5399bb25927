// The whole program, in process, over the scripted backend: start-up, the
// dialogue and the end sequence, run as often as a fuzzer or a sweep
// likes, each run starting from the values the program has at load.
//
// Arithmetic traps take the road they take in the program: the x87 runs
// with the program's control word, and a SIGFPE is handed to the installed
// trap filter with the interrupted instruction and frame pointer, as the
// POSIX backend does, then resumes where the filter says.  Other signals
// are left alone, so a memory fault stays a crash for the sanitizers.
//
// Then the output is read back as the dialogue's lines and the report, and
// judged against what a run may show.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/scripted_platform.h"

enum : OsHandle { HarnessInput = 100, HarnessOutput = 101, HarnessError = 102 };

struct DialogueRun {
  bool exited = false;       // the end sequence reached OsExitProcess, once
  uint16_t exitStatus = 0;
  bool trapped = false;      // an arithmetic trap was taken
  bool trapDeclined = false; // the filter declined it (the run was abandoned)
  std::string output;        // bytes standard output reported written
  int32_t errorWrites = 0;   // writes on standard error (there must be none)
  int32_t foreignReads = 0;  // reads on any handle but standard input
  int32_t reads = 0;
  int32_t writes = 0;
};

// Runs the program once.  Fill in Script after ResetScriptedPlatform() and
// before the call; the call sets the exit jump itself.
DialogueRun RunProgram();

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

// Windows error codes as PendingIoError stores them.
uint16_t MapWindowsCode(uint32_t code);

// The failure codes the POSIX backend gives, one for each errno it names
// (EIO has one for reads and one for writes) and the catch-all.
extern const uint32_t BackendFailureCodes[];
extern const int32_t BackendFailureCodeCount;
