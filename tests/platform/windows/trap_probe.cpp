// A 32-bit Windows test program over the real start-up, trap filter, end
// sequence and kernel32 backend: it runs the case named by its first
// argument inside its own MainRoutine.  Every case that reaches the end
// sequence runs an exit handler first, which computes in extended precision
// and writes "exit handler 2.50".
//
// Faults, each named after what it does, among them the two that only i386
// has: INTO (integer overflow) and BOUND (array bounds), and an access
// violation on a thread of its own ("other-thread").  Stops: "stop N"
// (CheckIo with N pending), "read-fails" (a refill from a named pipe that no
// client has connected to, which Windows fails with ERROR_PIPE_LISTENING).
#include <windows.h>

#include <cfloat>
#include <cstdlib>
#include <cstring>

#include "console/conversions.h"
#include "console/text_stream.h"
#include "extended/extended.h"
#include "runtime/check_io.h"
#include "runtime/program_end.h"
#include "runtime/startup.h"
#include "fault_triggers.h"

namespace {

const char* CaseName = "";
int CaseArgument = 0;

bool Is(const char* name) { return std::strcmp(CaseName, name) == 0; }

// ---- Faults -----------------------------------------------------------------

DWORD WINAPI FaultOnThread(LPVOID) {
  *Unmapped = 1;
  return 0;
}

[[gnu::noinline]] void FaultOnAnotherThread() {
  HANDLE thread = CreateThread(nullptr, 0, FaultOnThread, nullptr, 0, nullptr);
  WaitForSingleObject(thread, INFINITE);
}

// ---- Stops ------------------------------------------------------------------

[[gnu::noinline]] void StopWithPendingCode(int code) {
  PendingIoError = static_cast<uint16_t>(code);
  CheckIo();
}

[[gnu::noinline]] void ReadFromAListeningPipe() {
  InputStream.osHandle = reinterpret_cast<OsHandle>(
      CreateNamedPipeA("\\\\.\\pipe\\stakecalc-trap-probe", PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT,
                       1, 256, 256, 0, nullptr));
  ReadLineEnd(&InputStream);
  CheckIo();
}

// ---- The program --------------------------------------------------------------

ExitRoutine SavedExitHandler;

void ProbeExitHandler() {
  ExitHandler = SavedExitHandler;
  Text line;
  TextAssign(&line, "exit handler ", 13);
  WriteText(&OutputStream, line, 0);
  WriteReal(&OutputStream, ExtDiv(ExtFromInt(Ten), ExtFromInt(Four)), 0, 2, RealKindDouble);
  WriteLineEnd(&OutputStream);
}

[[gnu::noinline]] void RunCase() {
  if (Is("stop")) StopWithPendingCode(CaseArgument);
  if (Is("read-fails")) ReadFromAListeningPipe();

  if (Is("divide-integer")) DivideIntegerByZero();
  if (Is("access-violation")) WriteToUnmappedAddress();
  if (Is("stack-overflow")) Recurse(0);
  if (Is("illegal-instruction")) RunIllegalInstruction();
  if (Is("privileged-instruction")) RunPrivilegedInstruction();
  if (Is("single-step")) StepOneInstruction();
  if (Is("integer-overflow")) OverflowWithInto();
  if (Is("array-bounds")) IndexBeyondBound();
  if (Is("divide-float")) DivideFloatByZero();
  if (Is("invalid-float")) DivideZeroByZero();
  if (Is("float-stack")) OverflowTheRegisterStack();
  if (Is("overflow-float")) StoreBeyondTheDoubleRange();
  if (Is("underflow-float")) UnderflowWithUnderflowUnmasked();
  if (Is("denormal-float")) LoadDenormalWithDenormalUnmasked();
  if (Is("breakpoint")) HitBreakpoint();
  if (Is("no-frame-pointer")) FaultWithoutFramePointer();
  if (Is("other-thread")) FaultOnAnotherThread();
  __asm__ volatile("" ::: "memory");
}

}  // namespace

extern "C" [[noreturn]] void MainRoutine() {
  StartModules();
  SavedExitHandler = ExitHandler;
  ExitHandler = ProbeExitHandler;
  RunCase();
  ProgramEnd();
}

int main(int argc, char** argv) {
  if (argc > 1) CaseName = argv[1];
  if (argc > 2) CaseArgument = std::atoi(argv[2]);
  // A declined fault ends the process without the system's crash dialog or
  // debugger.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  StartProgram();
}
