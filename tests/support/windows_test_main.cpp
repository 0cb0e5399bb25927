// The test entry of the Windows builds.  The C runtime leaves the x87 control
// word to whatever the system set, which may round to a 53-bit significand;
// the conversions are exact only with the 64-bit one the program's start-up
// loads, so every test runs with it (all faults masked, as on Linux).
// Standard output is switched to binary so that the test listing read by
// CTest has plain LF line ends.
//
// GoogleTest on Windows starts a watcher thread for the test thread at its
// first assertion.  Wine 8 (i386) cannot end a process while one of its
// threads is still being set up: the thread takes the end-of-process signal
// in the middle of its start-up and the whole process dies by a segmentation
// fault, after the tests have passed, when a short test returns before the
// watcher has got to run (seen under load).  So the entry does not return
// until every other thread of the process has started: a thread has when
// the loader has called the TLS callbacks for it, in the thread itself.
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

namespace {

// Threads that have started and not yet begun to end.
volatile LONG RunningThreads;

void NTAPI CountThread(PVOID, DWORD reason, PVOID) {
  if (reason == DLL_THREAD_ATTACH) InterlockedIncrement(&RunningThreads);
  if (reason == DLL_THREAD_DETACH) InterlockedDecrement(&RunningThreads);
}

// The process's other threads as the system lists them, started or not.
LONG OtherThreads() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  LONG count = 0;
  THREADENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
    if (entry.th32OwnerProcessID == GetCurrentProcessId() && entry.th32ThreadID != GetCurrentThreadId())
      ++count;
  CloseHandle(snapshot);
  return count;
}

// Waits (at most ten seconds) until every other thread has started or gone.
void WaitForThreadsToStart() {
  for (int tries = 0; tries < 1000 && RunningThreads < OtherThreads(); ++tries) Sleep(10);
}

}  // namespace

// Called by the loader for every thread that starts or ends, in that thread.
extern "C" __attribute__((section(".CRT$XLY"), used)) const PIMAGE_TLS_CALLBACK StakecalcCountThread =
    CountThread;

int main(int argc, char** argv) {
  const unsigned short extendedNearestMasked = 0x037F;
  __asm__ volatile("fninit\n\tfldcw %0" : : "m"(extendedNearestMasked));
  _setmode(_fileno(stdout), _O_BINARY);
  testing::InitGoogleTest(&argc, argv);
  int status = RUN_ALL_TESTS();
  WaitForThreadsToStart();
  return status;
}
