// Runs an executable as a child process for end-to-end tests: standard input
// from given bytes (through a pipe, a regular file or a pseudo-terminal),
// standard output captured byte for byte wherever it is sent, standard error
// captured apart, and the way the child ended.  A child that outlives its
// timeout is killed.
#pragma once

#include <string>
#include <vector>

// Where the child's standard input comes from.
enum class InputFrom {
  Pipe,      // the input bytes, then end of input
  File,      // a regular file holding the input bytes
  Terminal,  // the pseudo-terminal (see Terminal below); the bytes are typed
  Closed,    // descriptor 0 closed
};

// Where the child's standard output goes.
enum class OutputTo {
  Pipe,      // captured
  File,      // a regular file, read back when the child has ended
  Terminal,  // the pseudo-terminal, captured from its master side
  DevFull,   // /dev/full: every write fails with ENOSPC
  Closed,    // descriptor 1 closed
  GonePipe,  // a pipe whose reader has gone: every write fails with EPIPE
};

// The pseudo-terminal, when input or output uses it, is the child's
// controlling terminal, set to canonical input without echo and without
// output processing: the child reads a typed line at a time, and the bytes
// it writes arrive unchanged.  Typed bytes are sent all at once; type
// "\x04" at the start of a line for end of input.
struct RunRequest {
  std::vector<std::string> command;  // executable path, then arguments
  std::vector<std::string> wrapper;  // put in front of command, e.g. {"wine"}
  std::string input;
  // The child's LC_ALL, with LC_CTYPE and LANG removed; null leaves the
  // environment as it is.  A terminal's text depends on it.
  const char* locale = nullptr;
  InputFrom inputFrom = InputFrom::Pipe;
  OutputTo outputTo = OutputTo::Pipe;
  double timeoutSeconds = 20;
};

struct RunResult {
  std::string output;  // standard output bytes (empty unless captured)
  std::string errors;  // standard error bytes
  bool exited = false;    // ended by exit(); exitStatus holds its low 8 bits
  int exitStatus = -1;
  int signal = 0;         // the signal that ended it, or 0
  bool timedOut = false;  // killed after the timeout
  std::string failure;    // why the child could not be run, or empty
};

RunResult RunProcess(const RunRequest& request);

// "exit 106", "signal 11 (Segmentation fault)", "timed out", …: for
// assertion messages.
std::string DescribeEnd(const RunResult& result);
