// The POSIX backend's standard descriptors served by a script, through its
// system-call table (platform/posix_system_calls.h): the input arrives in
// chosen chunks, the k-th read, write or poll can fail with a chosen errno,
// be interrupted (EINTR), find the descriptor not ready (EAGAIN) or take
// fewer bytes, and the backend's own code handles each as it would a real
// one.  The exit longjmps; signal() changes nothing, so that the test
// program keeps its own dispositions.  Trap signals are left to the backend.
//
// Use: ResetInjectedCalls(), fill in Injected, InstallInjectedCalls(), run
// the code under test, RemoveInjectedCalls(), then look at Calls.
#pragma once

#include <csetjmp>
#include <cstdint>
#include <string>
#include <vector>

// A misbehaving call: the `at`-th (from 1; 0 never).  With `count` -1 it
// fails with `error`.  Else it takes or gives at most `count` bytes (0: none,
// as write() of no byte or read() at the end), and the call after it fails
// with `error` unless that is 0.  `persistent`: every call after the `at`-th
// fails with `error`.
struct InjectedFault {
  int32_t at;
  int32_t count;
  int error;
  bool persistent;
};

struct InjectedScript {
  std::string input;             // what reads of descriptor 0 deliver, in order
  std::vector<int32_t> readSizes;  // most bytes the n-th read that does not fail delivers
  int32_t chunkSize;             // most bytes per read after readSizes; 0: as asked
  InjectedFault readFault;
  InjectedFault writeFault;
  InjectedFault pollFault;
  bool characterDevice[3];       // what fstat says of descriptors 0, 1, 2
  bool terminal[3];              // what isatty says of descriptors 0, 1, 2; a
                                 // terminal is the process's own (tcgetpgrp)
  bool background;               // the process is not in its terminal's foreground
  int flushError;                // tcflush fails with this errno; 0: it flushes
  std::vector<std::string> environment;  // "NAME=value": what getenv finds
  jmp_buf* exitJump;             // _exit longjmps here; none: abort()
};

struct PollRequest {
  int descriptor;
  short events;
};

struct FlushRequest {
  int descriptor;
  int queue;
  int32_t writesBefore;  // writes made before it
};

struct InjectedRecord {
  int32_t reads = 0;
  int32_t deliveries = 0;    // reads that did not fail
  int32_t writes = 0;
  int32_t inputOffset = 0;   // input bytes delivered so far
  int32_t foreignReads = 0;  // reads of any descriptor but 0
  std::string output;        // bytes writes of descriptor 1 took
  int32_t errorWrites = 0;   // writes of descriptor 2 (or any other)
  std::vector<PollRequest> polls;
  std::vector<FlushRequest> flushes;
  int32_t exits = 0;
  int exitStatus = 0;
};

extern InjectedScript Injected;
extern InjectedRecord Calls;

// The default script: no input, reads as large as asked, no faults, no
// character device and no terminal (the process in the foreground of any),
// an empty environment; an empty record.
void ResetInjectedCalls();

// Puts the scripted calls in the table, and the real ones back.
void InstallInjectedCalls();
void RemoveInjectedCalls();
