// The scripted system calls (injected_system_calls.h).
#include "tests/support/injected_system_calls.h"

#include <errno.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/posix_system_calls.h"

InjectedScript Injected;
InjectedRecord Calls;

namespace {

// What the fault makes of the `call`-th call: -1 to fail with its error,
// else the most bytes it may take (`wanted` when it does not strike).
ssize_t Strike(const InjectedFault& fault, int32_t call, size_t wanted) {
  if (fault.at <= 0 || call < fault.at) return static_cast<ssize_t>(wanted);
  // Tested before the failures, so a short call comes first even when the fault is persistent.
  // With at 2, count 3 and an error set, call 1 is untouched, call 2 takes at most 3 bytes, call 3
  // fails and call 4 is untouched again unless the fault persists.
  if (call == fault.at && fault.count >= 0)
    return static_cast<ssize_t>(std::min(wanted, static_cast<size_t>(fault.count)));
  const bool fails = call == fault.at || fault.persistent ||
                     (call == fault.at + 1 && fault.count >= 0 && fault.error != 0);
  if (!fails) return static_cast<ssize_t>(wanted);
  errno = fault.error;
  return -1;
}

ssize_t ScriptedRead(int descriptor, void* buffer, size_t capacity) {
  const int32_t call = ++Calls.reads;
  if (descriptor != 0) ++Calls.foreignReads;
  // The sizes go to the reads that deliver: a failed one takes none.
  size_t most = capacity;
  // Counts successes only, so a retry after a failed read gets the size the failed one would have
  // had. With readSizes {4}, chunkSize 2 and 7 bytes of input, reads of ample capacity give 4, 2,
  // 1 and then 0, the end of input.
  const size_t delivery = static_cast<size_t>(Calls.deliveries);
  if (delivery < Injected.readSizes.size())
    most = std::min(most, static_cast<size_t>(Injected.readSizes[delivery]));
  else if (Injected.chunkSize > 0)
    most = std::min(most, static_cast<size_t>(Injected.chunkSize));
  const ssize_t allowed = Strike(Injected.readFault, call, most);
  if (allowed < 0) return -1;
  ++Calls.deliveries;
  const size_t left = Injected.input.size() - static_cast<size_t>(Calls.inputOffset);
  const size_t delivered = std::min(static_cast<size_t>(allowed), left);
  std::memcpy(buffer, Injected.input.data() + Calls.inputOffset, delivered);
  Calls.inputOffset += static_cast<int32_t>(delivered);
  return static_cast<ssize_t>(delivered);
}

ssize_t ScriptedWrite(int descriptor, const void* bytes, size_t count) {
  const int32_t call = ++Calls.writes;
  const ssize_t taken = Strike(Injected.writeFault, call, count);
  if (taken < 0) return -1;
  if (descriptor == 1)
    Calls.output.append(static_cast<const char*>(bytes), static_cast<size_t>(taken));
  else
    ++Calls.errorWrites;
  return taken;
}

int ScriptedPoll(struct pollfd* descriptors, nfds_t count, int) {
  Calls.polls.push_back({descriptors[0].fd, descriptors[0].events});
  // The request is already recorded, so the size is this call's number from 1. The 1 only stands
  // for success: a limit of 0 still reports every descriptor ready.
  if (Strike(Injected.pollFault, static_cast<int32_t>(Calls.polls.size()), 1) < 0) return -1;
  for (nfds_t i = 0; i < count; ++i) descriptors[i].revents = descriptors[i].events;
  return static_cast<int>(count);
}

int ScriptedFstat(int descriptor, struct stat* status) {
  if (descriptor < 0 || descriptor > 2) {
    errno = EBADF;
    return -1;
  }
  std::memset(status, 0, sizeof *status);
  status->st_mode = Injected.characterDevice[descriptor] ? S_IFCHR : S_IFIFO;
  return 0;
}

int ScriptedIsatty(int descriptor) {
  if (descriptor >= 0 && descriptor <= 2 && Injected.terminal[descriptor]) return 1;
  errno = descriptor >= 0 && descriptor <= 2 ? ENOTTY : EBADF;
  return 0;
}

// The process's own group, and another one in the terminal's foreground.
constexpr pid_t OwnGroup = 4242;
constexpr pid_t ForegroundJob = 4343;

pid_t ScriptedTcgetpgrp(int descriptor) {
  if (descriptor >= 0 && descriptor <= 2 && Injected.terminal[descriptor])
    return Injected.background ? ForegroundJob : OwnGroup;
  errno = descriptor >= 0 && descriptor <= 2 ? ENOTTY : EBADF;
  return -1;
}

pid_t ScriptedGetpgrp() { return OwnGroup; }

int ScriptedTcflush(int descriptor, int queue) {
  // Recorded before the failure is decided, so a failed flush is listed too.
  Calls.flushes.push_back({descriptor, queue, Calls.writes});
  if (Injected.flushError != 0) {
    errno = Injected.flushError;
    return -1;
  }
  return 0;
}

char* ScriptedGetenv(const char* name) {
  const size_t length = std::strlen(name);
  // The name must end right at the equals sign, so a longer name with the same beginning does not
  // match. The result points into the script's own string and lasts only while that is unchanged.
  for (std::string& setting : Injected.environment)
    if (setting.compare(0, length, name) == 0 && setting.size() > length && setting[length] == '=')
      return setting.data() + length + 1;
  return nullptr;
}

sighandler_t ScriptedSignal(int, sighandler_t) { return SIG_DFL; }

void ScriptedExit(int status) {
  // Recorded first, because neither the jump nor abort() returns here. The setjmp caller must
  // still be active.
  ++Calls.exits;
  Calls.exitStatus = status;
  if (Injected.exitJump != nullptr) std::longjmp(*Injected.exitJump, 1);
  std::abort();
}

}  // namespace

void ResetInjectedCalls() {
  Injected = InjectedScript{};
  Calls = InjectedRecord{};
}

void InstallInjectedCalls() {
  SystemCalls = {ScriptedRead,      ScriptedWrite,   ScriptedPoll,   ScriptedFstat,  ScriptedIsatty,
                 ScriptedTcgetpgrp, ScriptedGetpgrp, ScriptedTcflush, ScriptedGetenv, ScriptedSignal,
                 ScriptedExit};
}

// Leaves the script and the record as they are, so the results can still be read.
void RemoveInjectedCalls() { SystemCalls = RealSystemCalls; }
