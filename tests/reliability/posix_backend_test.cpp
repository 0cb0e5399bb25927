// The POSIX backend's own logic, one system call replaced at a time through
// its table and put back after: each errno in Windows numbering, for a read
// and for a write, and what it makes of the descriptor's type.
#include <errno.h>
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/posix_system_calls.h"

namespace {

// The replaced read and write capture nothing, so they take their errno from here; the loop sets
// it before each row's calls.
int InjectedErrno;

class PosixBackend : public ::testing::Test {
 protected:
  // Puts the whole table back, after a failed assertion too, so no replaced call reaches the next
  // test.
  void TearDown() override { SystemCalls = RealSystemCalls; }
};

TEST_F(PosixBackend, EachErrnoHasItsWindowsCodeForAReadAndAWrite) {
  const struct {
    const char* name;
    int error;
    uint32_t onRead;
    // Differs from onRead in the EIO row alone: 30 for a read, 29 for a write.
    uint32_t onWrite;
  } rows[] = {
      {"EBADF", EBADF, 6, 6},        {"EACCES", EACCES, 5, 5},
      {"EPERM", EPERM, 5, 5},        {"ENOSPC", ENOSPC, 112, 112},
      {"EDQUOT", EDQUOT, 112, 112},  {"EPIPE", EPIPE, 232, 232},
      {"EIO", EIO, 30, 29},          {"EISDIR", EISDIR, 1, 1},
      {"EINVAL", EINVAL, 87, 87},    {"EFAULT", EFAULT, 998, 998},
      {"EFBIG", EFBIG, 223, 223},    {"ENXIO", ENXIO, 21, 21},
      {"ENODEV", ENODEV, 21, 21},    {"ECONNRESET", ECONNRESET, 64, 64},
      {"ETIMEDOUT", ETIMEDOUT, 31, 31}, {"ENOMEM", ENOMEM, 31, 31},
  };
  SystemCalls.read = [](int, void*, size_t) -> ssize_t {
    errno = InjectedErrno;
    return -1;
  };
  SystemCalls.write = [](int, const void*, size_t) -> ssize_t {
    errno = InjectedErrno;
    return -1;
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    InjectedErrno = row.error;
    uint8_t bytes[4] = {'a', 'b', 'c', 'd'};
    // Starts at -1 so that the 0 expected after the failed read must have been stored by OsRead.
    int32_t count = -1;
    EXPECT_FALSE(OsRead(OsStandardHandle(OsStandardInput), bytes, 4, &count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(OsLastError(), row.onRead);
    EXPECT_FALSE(OsWrite(OsStandardHandle(OsStandardOutput), bytes, 4, &count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(OsLastError(), row.onWrite);
  }
}

TEST_F(PosixBackend, AWriteThatTakesNothingIsAWriteFault) {
  // Takes 3 of the 4 bytes, then 0 when asked for the remaining one. Neither return sets errno, so
  // the 29 expected below, the code EIO gives on a write, has to come from the backend itself,
  // with the 3 bytes still counted.
  SystemCalls.write = [](int, const void*, size_t count) -> ssize_t { return count == 4 ? 3 : 0; };
  const uint8_t bytes[4] = {'a', 'b', 'c', 'd'};
  int32_t written = -1;
  EXPECT_FALSE(OsWrite(OsStandardHandle(OsStandardOutput), bytes, 4, &written));
  EXPECT_EQ(written, 3);
  EXPECT_EQ(OsLastError(), 29u);
}

TEST_F(PosixBackend, OnlyACharacterDeviceIsOne) {
  // Descriptor 0 is a character device, 1 a pipe, and 2 fails with st_mode unset, which must count
  // as no device.
  SystemCalls.fstat = [](int descriptor, struct stat* status) {
    if (descriptor == 2) {
      errno = EBADF;
      return -1;
    }
    status->st_mode = descriptor == 0 ? S_IFCHR : S_IFIFO;
    return 0;
  };
  EXPECT_TRUE(OsIsCharacterDevice(OsStandardHandle(OsStandardInput)));
  EXPECT_FALSE(OsIsCharacterDevice(OsStandardHandle(OsStandardOutput)));
  EXPECT_FALSE(OsIsCharacterDevice(OsStandardHandle(OsStandardError)));
}

}  // namespace
