// The POSIX backend's own logic, one system call replaced at a time through
// its table and put back after: each errno in Windows numbering, for a read
// and for a write, what it makes of the descriptor's type, and the UTF-8
// that a terminal in a UTF-8 locale is given.
#include <errno.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/posix_system_calls.h"

namespace {

int InjectedErrno;

// The environment getenv finds, and what isatty says of descriptor 1.
struct Environment {
  const char* lcAll;
  const char* lcCtype;
  const char* lang;
};
Environment Locale;
bool OutputIsTerminal;
int IsattyCalls;
int GetenvCalls;

// Every write() of descriptor 1, and how many bytes the n-th may take (-1:
// all, -2: fail with EIO).
std::vector<std::string> Writes;
std::vector<long> WriteLimits;

class PosixBackend : public ::testing::Test {
 protected:
  void TearDown() override {
    Prepare({}, false);  // bytes as they are again, for the next test
    SystemCalls = RealSystemCalls;
  }

  // OsPrepareProcess over a scripted environment and terminal, with every
  // write of descriptor 1 recorded.
  static void Prepare(Environment locale, bool terminal, std::vector<long> limits = {}) {
    Locale = locale;
    OutputIsTerminal = terminal;
    IsattyCalls = GetenvCalls = 0;
    Writes.clear();
    WriteLimits = std::move(limits);
    SystemCalls.signal = [](int, sighandler_t) { return SIG_DFL; };
    SystemCalls.isatty = [](int descriptor) {
      ++IsattyCalls;
      return descriptor == 1 && OutputIsTerminal ? 1 : 0;
    };
    SystemCalls.getenv = [](const char* name) -> char* {
      ++GetenvCalls;
      const char* value = std::strcmp(name, "LC_ALL") == 0     ? Locale.lcAll
                          : std::strcmp(name, "LC_CTYPE") == 0 ? Locale.lcCtype
                          : std::strcmp(name, "LANG") == 0     ? Locale.lang
                                                               : nullptr;
      return const_cast<char*>(value);
    };
    SystemCalls.write = [](int, const void* bytes, size_t count) -> ssize_t {
      long limit = Writes.size() < WriteLimits.size() ? WriteLimits[Writes.size()] : -1;
      if (limit == -2) {
        Writes.emplace_back();
        errno = EIO;
        return -1;
      }
      size_t taken = limit < 0 ? count : std::min(count, static_cast<size_t>(limit));
      Writes.emplace_back(static_cast<const char*>(bytes), taken);
      return static_cast<ssize_t>(taken);
    };
    OsPrepareProcess();
  }

  static std::string Write(const std::string& bytes, bool* ok = nullptr, int32_t* written = nullptr) {
    const OsTransfer write = OsWrite(OsStandardHandle(OsStandardOutput),
                                     reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()));
    if (ok != nullptr) *ok = !write.failed;
    if (written != nullptr) *written = write.count;
    std::string all;
    for (const std::string& w : Writes) all += w;
    return all;
  }
};

TEST_F(PosixBackend, EachErrnoHasItsWindowsCodeForAReadAndAWrite) {
  const struct {
    const char* name;
    int error;
    uint32_t onRead;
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
    const OsTransfer read = OsRead(OsStandardHandle(OsStandardInput), bytes, 4);
    EXPECT_TRUE(read.failed);
    EXPECT_EQ(read.count, 0);
    EXPECT_EQ(OsLastError(), row.onRead);
    const OsTransfer write = OsWrite(OsStandardHandle(OsStandardOutput), bytes, 4);
    EXPECT_TRUE(write.failed);
    EXPECT_EQ(write.count, 0);
    EXPECT_EQ(OsLastError(), row.onWrite);
  }
}

TEST_F(PosixBackend, AWriteThatTakesNothingIsAWriteFault) {
  SystemCalls.write = [](int, const void*, size_t count) -> ssize_t { return count == 4 ? 3 : 0; };
  const uint8_t bytes[4] = {'a', 'b', 'c', 'd'};
  const OsTransfer write = OsWrite(OsStandardHandle(OsStandardOutput), bytes, 4);
  EXPECT_TRUE(write.failed);
  EXPECT_EQ(write.count, 3);
  EXPECT_EQ(OsLastError(), 29u);
}

TEST_F(PosixBackend, OnlyACharacterDeviceIsOne) {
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

// The locale's character set, as the C library resolves the environment:
// the first of LC_ALL, LC_CTYPE and LANG that is set and not empty.
TEST_F(PosixBackend, ATerminalInAUtf8LocaleGetsUtf8) {
  const struct {
    const char* name;
    Environment locale;
    bool terminal;
    bool utf8;
  } rows[] = {
      {"LANG C.UTF-8", {nullptr, nullptr, "C.UTF-8"}, true, true},
      {"LANG fr_FR.utf8", {nullptr, nullptr, "fr_FR.utf8"}, true, true},
      {"LC_CTYPE with a modifier", {nullptr, "fr_FR.UTF-8@euro", "C"}, true, true},
      {"LC_ALL over a C LC_CTYPE", {"en_US.Utf_8", "C", nullptr}, true, true},
      {"empty LC_ALL is not set", {"", nullptr, "C.UTF-8"}, true, true},
      {"LC_ALL C over a UTF-8 LANG", {"C", nullptr, "C.UTF-8"}, true, false},
      {"LC_CTYPE POSIX over a UTF-8 LANG", {nullptr, "POSIX", "C.UTF-8"}, true, false},
      {"Latin-9", {nullptr, nullptr, "fr_FR.ISO-8859-15@euro"}, true, false},
      {"no character set named", {nullptr, nullptr, "fr_FR"}, true, false},
      {"UTF-8 in the modifier only", {nullptr, nullptr, "fr_FR@utf8"}, true, false},
      {"UTF-16", {nullptr, nullptr, "C.UTF-16"}, true, false},
      {"more after utf8", {nullptr, nullptr, "C.UTF-8x"}, true, false},
      {"nothing set", {nullptr, nullptr, nullptr}, true, false},
      {"not a terminal", {nullptr, nullptr, "C.UTF-8"}, false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Prepare(row.locale, row.terminal);
    EXPECT_EQ(Write("d\xE9" "cline"), row.utf8 ? "d\xC3\xA9" "cline" : "d\xE9" "cline");
    if (!row.terminal) {
      EXPECT_EQ(GetenvCalls, 0) << "the environment is read only for a terminal";
    }
  }
}

TEST_F(PosixBackend, EachWindows1252ByteBecomesItsCharacterInUtf8) {
  const struct {
    std::string byte;
    std::string utf8;
  } rows[] = {
      {"A", "A"},
      {"\x7F", "\x7F"},
      {"\x80", "\xE2\x82\xAC"},  // euro sign
      {"\x81", "\xC2\x81"},       // undefined: the C1 control
      {"\x8A", "\xC5\xA0"},       // S caron
      {"\x92", "\xE2\x80\x99"},  // right single quotation mark
      {"\x9F", "\xC5\xB8"},       // Y diaeresis
      {"\xA0", "\xC2\xA0"},
      {"\xE0", "\xC3\xA0"},
      {"\xE9", "\xC3\xA9"},
      {"\xFF", "\xC3\xBF"},
  };
  Prepare({nullptr, nullptr, "C.UTF-8"}, true);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.utf8);
    Writes.clear();
    EXPECT_EQ(Write(row.byte), row.utf8);
  }
}

// A stream buffer of 256 bytes is one write() however long its UTF-8 form;
// a write that stops short is continued, and a failed one counts the bytes
// whose characters went out whole.
TEST_F(PosixBackend, Utf8OutputIsOneWritePerBufferAndCountsWholeCharacters) {
  const std::string buffer(256, '\xE9');
  Prepare({nullptr, nullptr, "C.UTF-8"}, true);
  bool ok = false;
  int32_t written = -1;
  std::string out = Write(buffer, &ok, &written);
  EXPECT_TRUE(ok);
  EXPECT_EQ(written, 256);
  EXPECT_EQ(Writes.size(), 1u);
  EXPECT_EQ(out.size(), 512u);

  const struct {
    const char* name;
    std::vector<long> limits;
    bool ok;
    int32_t written;
    size_t writes;
  } rows[] = {
      {"short, then the rest", {5}, true, 256, 2},
      {"mid-character, then a failure", {5, -2}, false, 2, 2},
      {"a failure at once", {-2}, false, 0, 1},
      {"nothing taken", {0}, false, 0, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Prepare({nullptr, nullptr, "C.UTF-8"}, true, row.limits);
    Write(buffer, &ok, &written);
    EXPECT_EQ(ok, row.ok);
    EXPECT_EQ(written, row.written);
    EXPECT_EQ(Writes.size(), row.writes);
    if (!row.ok) {
      EXPECT_EQ(OsLastError(), 29u);  // ERROR_WRITE_FAULT, for EIO and for nothing taken
    }
  }
}

}  // namespace
