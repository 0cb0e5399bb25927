// The system calls of the POSIX backend's input, output and process
// services, called through this table and not by name, in the manner of
// SQLite's aSyscall[]: a test replaces one entry to make that call fail,
// return short or be interrupted, runs, and puts RealSystemCalls back.  The
// program itself never changes it.  (The trap handling calls the system
// directly: a signal handler must not depend on what a test put here.)
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>

struct PosixSystemCalls {
  ssize_t (*read)(int descriptor, void* buffer, size_t capacity);
  ssize_t (*write)(int descriptor, const void* bytes, size_t count);
  int (*poll)(struct pollfd* descriptors, nfds_t count, int timeout);
  int (*fstat)(int descriptor, struct stat* status);
  int (*isatty)(int descriptor);
  pid_t (*tcgetpgrp)(int descriptor);
  pid_t (*getpgrp)();
  int (*tcflush)(int descriptor, int queue);
  char* (*getenv)(const char* name);  // not a system call: the environment
  sighandler_t (*signal)(int signal, sighandler_t handler);
  void (*exit)(int status);  // _exit: a replacement may longjmp, never return
};

extern PosixSystemCalls SystemCalls;
extern const PosixSystemCalls RealSystemCalls;
