// The Windows backend of the operating-system seam (platform.h): input,
// output and the process, over the kernel32 calls of win32_calls.h.
//
// Reads and writes are one ReadFile or WriteFile each: a blocking handle
// writes everything it is given, so what WriteFile reports is the answer.
// Error codes are GetLastError's, taken at once after the failing call.  The
// one code changed is ERROR_BROKEN_PIPE from ReadFile: a pipe whose writer
// has closed has simply come to its end, so the read delivers 0 bytes and
// succeeds, as at the end of a file.
//
// A console shows characters, not bytes: through WriteFile it would read the
// program's Windows-1252 texts in its own code page, which is seldom 1252.
// So output to a console goes as UTF-16 through WriteConsoleW, and the
// console's code page is left alone (a change would outlast the process).
// Pipes, files and the null device get the bytes as they are.  The keys
// typed ahead in a console's input are dropped on request (a stop), and a
// console's control events end the process with a chosen status on request
// (the window's wait after a stop).
#include "platform/platform.h"
#include "platform/win32_calls.h"
#include "platform/windows_1252.h"

#include <atomic>

#if !defined(__i386__)
#error "the Windows backend reads the i386 register context: build for 32-bit Windows"
#endif

// The image's first byte as loaded, and the base it was linked for.  The
// linker places __ImageBase and relocates references to it; the preferred
// base is an absolute symbol, which no relocation touches (defined by the
// link option of the platform_win32 module).
extern "C" const IMAGE_DOS_HEADER __ImageBase;
extern "C" const char PreferredImageBase __asm__("stakecalc_preferred_image_base");

namespace {

DWORD LastError;

// The handle whose last read ended inside a line (its last byte not LF), or
// none.
HANDLE UnfinishedLine;

HANDLE AsHandle(OsHandle handle) { return reinterpret_cast<HANDLE>(handle); }

// A console's screen and its input answer GetConsoleMode; the null device,
// also a character device, does not.
bool IsConsole(HANDLE handle, DWORD* mode) {
  return Win32.getFileType(handle) == FILE_TYPE_CHAR && Win32.getConsoleMode(handle, mode);
}

bool IsConsole(HANDLE handle) {
  DWORD mode;
  return IsConsole(handle, &mode);
}

// Converted a stream buffer at a time.
enum : int32_t { ConsoleChunk = 256 };

// Each byte is one UTF-16 unit, so the units written count the bytes.
OsTransfer WriteToConsole(HANDLE handle, const uint8_t* bytes, int32_t count) {
  wchar_t units[ConsoleChunk];
  int32_t done = 0;
  do {
    int32_t part = count - done < ConsoleChunk ? count - done : ConsoleChunk;
    for (int32_t i = 0; i < part; ++i) units[i] = static_cast<wchar_t>(Windows1252ToUtf16[bytes[done + i]]);
    DWORD put = 0;
    BOOL ok = Win32.writeConsoleW(handle, units, static_cast<DWORD>(part), &put, nullptr);
    if (!ok) LastError = Win32.getLastError();
    done += put < static_cast<DWORD>(part) ? static_cast<int32_t>(put) : part;
    if (!ok) return {done, true};
    if (put < static_cast<DWORD>(part)) return {done, false};  // short: given up, as a short WriteFile
  } while (done < count);
  return {done, false};
}

}  // namespace

// ---- Console input and output ----------------------------------------------

OsHandle OsStandardHandle(OsStandardHandleId which) {
  static const DWORD Ids[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  return reinterpret_cast<OsHandle>(Win32.getStdHandle(Ids[which]));
}

OsTransfer OsRead(OsHandle handle, uint8_t* buffer, int32_t capacity) {
  DWORD got = 0;
  BOOL done = Win32.readFile(AsHandle(handle), buffer, static_cast<DWORD>(capacity), &got, nullptr);
  UnfinishedLine = done && got > 0 && buffer[got - 1] != '\n' ? AsHandle(handle) : nullptr;
  if (done) return {static_cast<int32_t>(got), false};
  DWORD error = Win32.getLastError();
  if (error == ERROR_BROKEN_PIPE) return {0, false};
  LastError = error;
  return {static_cast<int32_t>(got), true};
}

OsTransfer OsWrite(OsHandle handle, const uint8_t* bytes, int32_t count) {
  if (IsConsole(AsHandle(handle))) return WriteToConsole(AsHandle(handle), bytes, count);
  DWORD put = 0;
  BOOL done = Win32.writeFile(AsHandle(handle), bytes, static_cast<DWORD>(count), &put, nullptr);
  if (done) return {static_cast<int32_t>(put), false};
  LastError = Win32.getLastError();
  return {static_cast<int32_t>(put), true};
}

uint32_t OsLastError() { return LastError; }

// The console's input buffer holds the keys typed ahead; a pipe or a file
// is no console and keeps its bytes.  A line longer than the last read
// asked for keeps its rest outside that buffer, for the next ReadFile: that
// is read first.  A console reading lines hands a line over only once its
// Enter is typed, so that rest is all there and its reads wait for nothing.
void OsDiscardUnreadInput(OsHandle handle) {
  DWORD mode;
  if (!IsConsole(AsHandle(handle), &mode)) return;
  if ((mode & ENABLE_LINE_INPUT) != 0) {
    uint8_t rest[ConsoleChunk];
    while (UnfinishedLine == AsHandle(handle) && !OsRead(handle, rest, ConsoleChunk).failed) {
    }
  }
  Win32.flushConsoleInputBuffer(AsHandle(handle));
}

bool OsIsCharacterDevice(OsHandle handle) { return Win32.getFileType(AsHandle(handle)) == FILE_TYPE_CHAR; }

// The console's processes: 1 for a window of the program's own, more when a
// shell shares it, 0 (a failure) without a console.
bool OsAloneOnConsole() {
  DWORD processes[2];
  return Win32.getConsoleProcessList(processes, 2) == 1;
}

namespace {

// The system runs a console control handler on a thread of its own, while
// the program's thread waits in its read.  The handler touches this one
// value and the call table, which the program never writes, and ends the
// process, the waiting thread with it; it never returns, so the system's
// own handler (the next in its list) never runs.
std::atomic<uint16_t> ConsoleEventStatus;
bool EndingOnConsoleEvents;

BOOL WINAPI EndOnConsoleEvent(DWORD) {
  Win32.exitProcess(ConsoleEventStatus.load());
  return TRUE;
}

}  // namespace

// The status is in place before the handler can run.
void OsEndOnConsoleEvents(uint16_t status) {
  ConsoleEventStatus.store(status);
  if (!EndingOnConsoleEvents) EndingOnConsoleEvents = Win32.setConsoleCtrlHandler(EndOnConsoleEvent, TRUE) != 0;
}

// ---- Process ----------------------------------------------------------------

// Nothing to prepare: a write to a pipe whose reader has gone fails with
// ERROR_NO_DATA, and no signal ends the process.
void OsPrepareProcess() {}

[[noreturn]] void OsExitProcess(uint16_t status) {
  Win32.exitProcess(status);
  __builtin_unreachable();
}

uint32_t OsFileAddress(uintptr_t address) {
  uintptr_t actual = reinterpret_cast<uintptr_t>(&__ImageBase);
  uintptr_t preferred = reinterpret_cast<uintptr_t>(&PreferredImageBase);
  return static_cast<uint32_t>(address - actual + preferred);
}
