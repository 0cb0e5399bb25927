// Waiting until a child process is blocked in a system call, read from
// /proc/PID/syscall (the call's number and arguments while it sleeps in
// one, "running" while it runs): a test that needs the child to be waiting
// waits for that, not for a time.
#pragma once

#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <thread>

// True once `pid` sleeps in one of `calls`, with `descriptor` as the first
// argument unless that is -1; false if it has not within ten seconds.
inline bool AwaitBlockedIn(pid_t pid, std::initializer_list<long> calls, long descriptor = -1) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/syscall", static_cast<int>(pid));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    if (FILE* file = std::fopen(path, "r")) {
      long number = -1;
      unsigned long first = 0;
      const int fields = std::fscanf(file, "%ld %lx", &number, &first);
      std::fclose(file);
      for (long call : calls)
        if (fields == 2 && number == call && (descriptor < 0 || static_cast<long>(first) == descriptor))
          return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// The number /proc reports for read: this system's, or that of the
// processor whose program the kernel runs itself (tests/cross), under which
// the kernel reports its calls.
#if defined(STAKECALC_TEST_RUNS_ITSELF)
#include STAKECALC_TEST_PROCESSOR_FACTS
inline constexpr long ReadCall = STAKECALC_TEST_READ_CALL;
#else
inline constexpr long ReadCall = SYS_read;
#endif

// Blocked reading `descriptor`.
inline bool AwaitBlockedInRead(pid_t pid, long descriptor) {
  return AwaitBlockedIn(pid, {ReadCall}, descriptor);
}

// Blocked waiting for a descriptor to be ready.
inline bool AwaitBlockedInPoll(pid_t pid) {
#if defined(SYS_poll)
  return AwaitBlockedIn(pid, {SYS_poll, SYS_ppoll});
#else
  return AwaitBlockedIn(pid, {SYS_ppoll});
#endif
}
