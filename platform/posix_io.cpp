// The POSIX backend's console input and output (platform.h): handles are
// descriptors 0, 1 and 2.  A read is one read(); a write loops until
// everything is written, as a write to a blocking Windows handle does.
// Interrupted calls are retried, and a non-blocking descriptor inherited from
// the caller is waited on with poll(), since a Windows console read waits.
// Failure codes are given in Windows numbering.  What a terminal holds
// unread is flushed on request, while the process is in its foreground.
// Every call goes through the system-call table, for the tests that make
// them fail.
//
// A terminal in a UTF-8 locale is given the text in UTF-8
// (posix_output_form.h): converted a stream buffer at a time, so that a
// drained buffer is still one write().
#include "platform/platform.h"
#include "platform/posix_output_form.h"
#include "platform/posix_system_calls.h"
#include "platform/windows_1252.h"

#include <errno.h>
#include <termios.h>

namespace {

uint32_t LastError;

enum Direction { ForReading, ForWriting };

// errno in Windows numbering.
uint32_t WindowsErrorOf(int error, Direction direction) {
  switch (error) {
    case EBADF: return 6;        // ERROR_INVALID_HANDLE
    case EACCES:
    case EPERM: return 5;        // ERROR_ACCESS_DENIED
    case ENOSPC:
    case EDQUOT: return 112;     // ERROR_DISK_FULL
    case EPIPE: return 232;      // ERROR_NO_DATA: the pipe is being closed
    case EIO: return direction == ForReading ? 30 : 29;  // ERROR_READ_FAULT, ERROR_WRITE_FAULT
    case EISDIR: return 1;       // ERROR_INVALID_FUNCTION
    case EINVAL: return 87;      // ERROR_INVALID_PARAMETER
    case EFAULT: return 998;     // ERROR_NOACCESS
    case EFBIG: return 223;      // ERROR_FILE_TOO_LARGE
    case ENXIO:
    case ENODEV: return 21;      // ERROR_NOT_READY
    case ECONNRESET: return 64;  // ERROR_NETNAME_DELETED
    default: return 31;          // ERROR_GEN_FAILURE
  }
}

// Waits until the descriptor is ready after EAGAIN; false when poll() itself
// fails, with errno telling why.
bool AwaitReady(int descriptor, short events) {
  struct pollfd wanted = {descriptor, events, 0};
  for (;;) {
    int ready = SystemCalls.poll(&wanted, 1, -1);
    if (ready >= 0) return true;
    if (errno != EINTR) return false;
  }
}

bool Retryable(int descriptor, Direction direction) {
  if (errno == EINTR) return true;
  if (errno == EAGAIN || errno == EWOULDBLOCK)
    return AwaitReady(descriptor, direction == ForReading ? POLLIN : POLLOUT);
  return false;
}

}  // namespace

OsHandle OsStandardHandle(OsStandardHandleId which) { return static_cast<OsHandle>(which); }

OsTransfer OsRead(OsHandle handle, uint8_t* buffer, int32_t capacity) {
  int descriptor = static_cast<int>(handle);
  for (;;) {
    ssize_t got = SystemCalls.read(descriptor, buffer, static_cast<size_t>(capacity));
    if (got >= 0) return {static_cast<int32_t>(got), false};
    if (!Retryable(descriptor, ForReading)) break;
  }
  LastError = WindowsErrorOf(errno, ForReading);
  return {0, true};
}

namespace {

// What is left after a write that did not take every byte: the loop, its
// retries and the failure.
[[gnu::noinline]] OsTransfer WriteRest(int descriptor, const uint8_t* bytes, int32_t count, ssize_t put) {
  int32_t done = 0;
  for (;;) {
    if (put > 0) {
      done += static_cast<int32_t>(put);
    } else if (put == 0 || !Retryable(descriptor, ForWriting)) {
      // write() of a non-empty buffer never returns 0 on a descriptor that
      // can take bytes; take it as a device that cannot.
      LastError = put < 0 ? WindowsErrorOf(errno, ForWriting) : 29;
      return {done, true};
    }
    if (done >= count) break;
    put = SystemCalls.write(descriptor, bytes + done, static_cast<size_t>(count - done));
  }
  return {done, false};
}

// A line goes out in one write(); anything else is left to WriteRest.
OsTransfer WriteBytes(int descriptor, const uint8_t* bytes, int32_t count) {
  if (count <= 0) return {0, false};
  const ssize_t put = SystemCalls.write(descriptor, bytes, static_cast<size_t>(count));
  if (put == count) return {count, false};
  return WriteRest(descriptor, bytes, count, put);
}

// Converted a stream buffer at a time.
constexpr int32_t Utf8Chunk = 256;

// The count is of the Windows-1252 bytes whose whole UTF-8 form went out.
[[gnu::noinline]] OsTransfer WriteUtf8(int descriptor, const uint8_t* bytes, int32_t count) {
  uint8_t encoded[Utf8Chunk * Utf8BytesPerByte];
  int32_t done = 0;
  while (done < count) {
    int32_t part = count - done < Utf8Chunk ? count - done : Utf8Chunk;
    int32_t length = 0;
    for (int32_t i = 0; i < part; ++i) length += Windows1252ToUtf8(bytes[done + i], encoded + length);
    const OsTransfer out = WriteBytes(descriptor, encoded, length);
    if (out.failed) {
      uint8_t scratch[Utf8BytesPerByte];
      for (int32_t end = 0, i = 0; i < part; ++i, ++done) {
        end += Windows1252ToUtf8(bytes[done], scratch);
        if (end > out.count) break;
      }
      return {done, true};
    }
    done += part;
  }
  return {done, false};
}

}  // namespace

OsTransfer OsWrite(OsHandle handle, const uint8_t* bytes, int32_t count) {
  const int descriptor = static_cast<int>(handle);
  if (PosixWritesUtf8(descriptor)) [[unlikely]] return WriteUtf8(descriptor, bytes, count);
  return WriteBytes(descriptor, bytes, count);
}

uint32_t OsLastError() { return LastError; }

// A terminal belongs to whoever opened it, and stays when the program ends.
bool OsAloneOnConsole() { return false; }

void OsEndOnConsoleEvents(uint16_t) {}

// tcgetpgrp fails on anything but the process's own terminal, so a pipe or
// a file costs that one call.  In the background the flush would take what
// is typed at the shell, and would stop the process with SIGTTOU.
void OsDiscardUnreadInput(OsHandle handle) {
  const int descriptor = static_cast<int>(handle);
  const pid_t foreground = SystemCalls.tcgetpgrp(descriptor);
  if (foreground < 0 || foreground != SystemCalls.getpgrp()) return;
  SystemCalls.tcflush(descriptor, TCIFLUSH);
}

bool OsIsCharacterDevice(OsHandle handle) {
  struct stat status;
  if (SystemCalls.fstat(static_cast<int>(handle), &status) != 0) return false;
  return S_ISCHR(status.st_mode);
}
