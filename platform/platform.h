// The operating-system seam: every service the program takes from the
// system, and nothing else.  One backend implements it per system (the
// posix_ files, the win32_ files); test code links a scripted backend in
// their place.
// Nothing outside platform/ includes a system header.
//
// The services are those of a Windows console process, and every backend
// answers in Windows terms: a failure code is a Windows error number.
#pragma once

#include <cstdint>

// A standard handle: a Windows HANDLE, or a POSIX file descriptor.
typedef uintptr_t OsHandle;

enum OsStandardHandleId : int32_t {
  OsStandardInput = 0,
  OsStandardOutput = 1,
  OsStandardError = 2,
};

// ---- Console input and output ----------------------------------------------

// The process's standard handle; not tested for validity here: a missing
// handle shows as a failure of the first read or write on it.
OsHandle OsStandardHandle(OsStandardHandleId which);

// What one read or write did: the bytes it moved, and whether it failed,
// when OsLastError() tells why.  Small enough to come back in registers.
struct OsTransfer {
  int32_t count;
  bool failed;
};

// One read of up to `capacity` bytes: the bytes delivered (0 at the end of
// input).  Waits for input as a blocking handle does.
OsTransfer OsRead(OsHandle handle, uint8_t* buffer, int32_t capacity);

// Writes `count` bytes: the bytes written.  Writes everything unless it
// fails.  The bytes are Windows-1252 text: a Windows console is given the
// characters they stand for, every other handle the bytes themselves.
OsTransfer OsWrite(OsHandle handle, const uint8_t* bytes, int32_t count);

// The Windows error code of the failure the last OsRead or OsWrite reported.
uint32_t OsLastError();

// True when the handle is a character device (a console, a terminal, the
// null device).
bool OsIsCharacterDevice(OsHandle handle);

// Discards what the user has typed at `handle` that no read has taken yet,
// where it is a terminal or console the user types at: lines typed ahead
// then answer nothing that comes after.  A POSIX terminal is flushed only
// while the process is in its foreground, since a job in the background
// would take what is being typed at the shell.  Pipes, files and every
// other handle keep their bytes.  Nothing tells of a failure: the input is
// then as it was.
void OsDiscardUnreadInput(OsHandle handle);

// True when the process is alone on its console: a console window opened
// for it alone, as when it was started with a double click, which closes
// when the process ends.  False with a console shared with a shell, with
// no console, and on systems without consoles of their own.
bool OsAloneOnConsole();

// From this call until the process ends, a console control event (Ctrl-C,
// Ctrl-Break, the console window closed) ends the process at once with
// `status`, in place of the system's own handling, which ends it with a
// status of its own: for the wait in a window of the program's own after a
// stop, whose number must stay the exit status.  A later call changes the
// status.  Nothing where no console is the program's own (POSIX, where a
// terminal's Ctrl-C keeps its signal).
void OsEndOnConsoleEvents(uint16_t status);

// ---- Process ----------------------------------------------------------------

// Settings the process needs before anything else runs (on POSIX: a write
// to a pipe whose reader has gone, or a read or write on a terminal that has
// hung up, fails instead of killing the process).
void OsPrepareProcess();

// Ends the process at once with `status` (all 16 bits where the system
// keeps them; POSIX hands only the low 8 to the parent): nothing is
// flushed, closed or run on the way out.
[[noreturn]] void OsExitProcess(uint16_t status);

// The 32-bit address of `address` as the executable file records it, the
// same on every run of one build whatever address-space randomisation does:
// what the error report prints, and what a symbol lookup tool takes.
uint32_t OsFileAddress(uintptr_t address);

// ---- Traps ------------------------------------------------------------------

// A processor fault is named by its Windows exception code on every system:
// a backend translates its own fault reports into these.
enum OsExceptionCode : uint32_t {
  OsStatusDatatypeMisalignment = 0x80000002,
  OsStatusBreakpoint = 0x80000003,
  OsStatusSingleStep = 0x80000004,
  OsStatusAccessViolation = 0xC0000005,
  OsStatusInPageError = 0xC0000006,
  OsStatusIllegalInstruction = 0xC000001D,
  OsStatusArrayBoundsExceeded = 0xC000008C,
  OsStatusFloatDenormalOperand = 0xC000008D,
  OsStatusFloatDivideByZero = 0xC000008E,
  OsStatusFloatInexactResult = 0xC000008F,
  OsStatusFloatInvalidOperation = 0xC0000090,
  OsStatusFloatOverflow = 0xC0000091,
  OsStatusFloatStackCheck = 0xC0000092,
  OsStatusFloatUnderflow = 0xC0000093,
  OsStatusIntegerDivideByZero = 0xC0000094,
  OsStatusIntegerOverflow = 0xC0000095,
  OsStatusPrivilegedInstruction = 0xC0000096,
  OsStatusStackOverflow = 0xC00000FD,
};

// One fault, as the backend hands it to the trap filter.
struct OsFault {
  uint32_t exceptionCode;  // an OsExceptionCode, or another system code
  uintptr_t instruction;   // the interrupted instruction pointer
  uintptr_t frameAtFault;  // the interrupted frame pointer when the thread
                           // ran on the start-up thread's stack, else 0
};

// Decides what a fault becomes: the code address at which the interrupted
// thread goes on, or 0 to decline, when the system's default handling ends
// the process.  Runs in the fault's own context (a signal handler, an
// exception filter): it takes no lock, allocates nothing and calls nothing
// that might.
typedef uintptr_t (*OsTrapFilter)(const OsFault* fault);

// Makes `filter` the process's trap filter.  An accepted fault resumes at
// the address it gave, with every register as at the fault, but two: the
// instruction pointer, and after OsStatusStackOverflow the stack pointer,
// which the backend moves to a reserve stack of its own, since the thread's
// stack is exhausted.  The frame pointer is always left as it was.
void OsInstallTrapFilter(OsTrapFilter filter);

// Raises a fault that no instruction raised (the software extended
// format's): the trap filter gets it as it gets a processor fault, with
// `instruction` and `frame` standing for the interrupted instruction and
// frame pointers (frameAtFault 0 off the start-up stack).  Accepted, the
// thread goes on at the address the filter answered, with `frame` as its
// frame pointer and its stack as this call leaves it.  Declined, or with
// no filter installed, the process ends as the system ends it for an
// unhandled arithmetic fault (SIGFPE on POSIX).
[[noreturn]] void OsRaiseFault(uint32_t exceptionCode, uintptr_t instruction, uintptr_t frame);

// Records the bounds of the calling thread's stack as the start-up stack:
// faults on another stack are declined, and the frame walk follows only
// links into it.
void OsRecordStartupStack();

// Removes the trap filter: faults from here on take the system's default
// handling.
void OsRemoveTrapFilter();

// True when [address, address + size) lies within the start-up thread's
// stack, as recorded by OsRecordStartupStack, and can be read without a
// fault.
bool OsOnStartupStack(uintptr_t address, uintptr_t size);
