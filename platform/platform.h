// The operating-system seam: every service the program takes from the
// system, and nothing else.  One backend file implements it per system
// (posix.cpp, win32.cpp); test code links a scripted backend in their place.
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

// One read of up to `capacity` bytes.  Sets `*count` to the bytes delivered
// (0 at the end of input) and returns false on failure, when OsLastError()
// tells why.  Waits for input as a blocking handle does.
bool OsRead(OsHandle handle, uint8_t* buffer, int32_t capacity, int32_t* count);

// Writes `count` bytes.  Sets `*written` to the bytes written and returns
// false on failure, when OsLastError() tells why.  Writes everything unless
// it fails.
bool OsWrite(OsHandle handle, const uint8_t* bytes, int32_t count, int32_t* written);

// The Windows error code of the failure the last OsRead or OsWrite reported.
uint32_t OsLastError();

// True when the handle is a character device (a console, a terminal, the
// null device).
bool OsIsCharacterDevice(OsHandle handle);

// ---- Process ----------------------------------------------------------------

// Settings the process needs before anything else runs (on POSIX: a write
// to a pipe whose reader has gone fails instead of killing the process).
void OsPrepareProcess();

// Ends the process at once with `status` (all 16 bits where the system
// keeps them): nothing is flushed, closed or run on the way out.
[[noreturn]] void OsExitProcess(uint16_t status);

// The 32-bit address of `address` as the executable file records it, the
// same on every run of one build whatever address-space randomisation does:
// what the error report prints, and what a symbol lookup tool takes.
uint32_t OsFileAddress(uintptr_t address);

// ---- Traps ------------------------------------------------------------------

// Installs the process's trap filter (runtime/traps.h decides what a fault
// becomes) and records what identifies the start-up thread's stack.
void OsInstallTrapFilter();

// Removes the trap filter: faults from here on take the system's default
// handling.
void OsRemoveTrapFilter();

// True when [address, address + size) lies within the start-up thread's
// stack, as recorded by OsInstallTrapFilter: the frame walk follows only
// links that do.
bool OsOnStartupStack(uintptr_t address, uintptr_t size);
