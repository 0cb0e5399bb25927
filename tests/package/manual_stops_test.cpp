// Every stop number the program can report is explained in the exit
// statuses of each manual page, English and French, in its Linux and its
// Windows form, and the bettor's section says how to quit and how input
// ends.  The numbers come from the program's own code: the stream codes,
// the trap table, what the streams record when the POSIX backend's read or
// write fails with each errno (made to fail through the system-call table)
// and the mapping of Windows codes into stop numbers.
#include <errno.h>
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "console/stream_internal.h"
#include "platform/platform.h"
#include "platform/posix_system_calls.h"
#include "runtime/traps.h"
#include "tests/package/rendered_manual.h"

namespace {

int FailingErrno;

std::set<unsigned> StreamCodes() {
  return {IoShortWrite, IoNotOpen, IoNotOpenForInput, IoNotOpenForOutput, IoMalformedNumber};
}

// Every code of the trap table: each Windows exception code of the two
// ranges that hold them.
std::set<unsigned> TrapCodes() {
  std::set<unsigned> codes;
  for (uint32_t base : {0x80000000u, 0xC0000000u})
    for (uint32_t low = 0; low < 0x400; ++low)
      if (const TrapTableRow* row = FindTrap(base + low)) codes.insert(row->code);
  return codes;
}

// What the final wait for Enter stops with when the read fails with each
// errno that read(2) gives on the descriptors standard input can be (a
// file, a pipe, a terminal, a socket, a device), and what the dialogue's
// lines stop with when a write fails with any errno.  A number read that
// fails finds no number and stops with 106, one of the stream codes.
std::set<unsigned> PosixCodes() {
  static const int ReadErrors[] = {EBADF,  EFAULT,     EINVAL,   EIO,       EISDIR,    ENXIO,   ENODEV, EACCES,
                                   EPERM, ECONNRESET, ENOTCONN, ETIMEDOUT, EOVERFLOW, ENOMEM, ENOBUFS};
  std::set<unsigned> codes;
  SystemCalls.read = [](int, void*, size_t) -> ssize_t {
    errno = FailingErrno;
    return -1;
  };
  SystemCalls.write = [](int, const void*, size_t) -> ssize_t {
    errno = FailingErrno;
    return -1;
  };
  for (int error : ReadErrors) {
    FailingErrno = error;
    BindStandardStreams();
    ReadLineEnd(&InputStream);
    codes.insert(PendingIoError);
  }
  const Text line = {4, {'1', '2', '3', '4'}};
  for (FailingErrno = 1; FailingErrno < 134; ++FailingErrno) {
    if (FailingErrno == EINTR || FailingErrno == EAGAIN) continue;  // retried, never reported
    BindStandardStreams();
    WriteText(&OutputStream, line, 0);
    WriteLineEnd(&OutputStream);
    codes.insert(PendingIoError);
  }
  SystemCalls = RealSystemCalls;
  PendingIoError = 0;
  return codes;
}

// The stop numbers that the mapping gives a Windows code other than its own.
std::set<unsigned> RenumberedWindowsCodes() {
  std::set<unsigned> codes;
  for (uint32_t code = 1; code < 20000; ++code)
    if (MapOsError(code) != code) codes.insert(MapOsError(code));
  return codes;
}

// The section for the bettor, which says what to do.
const std::regex& BettorHeading() {
  static const std::regex heading(R"(^(IF THE PROGRAM STOPS|SI LE PROGRAMME S'ARRÊTE)$)");
  return heading;
}

// The number as a word, or inside a range written "A to B", "A à B" or "A–B".
bool Explains(const std::string& section, unsigned number) {
  const std::regex word("(^|[^0-9x.])" + std::to_string(number) + "([^0-9.]|\\.($|[^0-9]))");
  if (std::regex_search(section, word)) return true;
  static const std::regex range(R"(([0-9]+)(?: to | à |–)([0-9]+))");
  for (std::sregex_iterator m(section.begin(), section.end(), range), end; m != end; ++m)
    if (std::stoul((*m)[1]) <= number && number <= std::stoul((*m)[2])) return true;
  return false;
}

TEST(ManualStops, EveryStopNumberIsExplainedInEachPageForEachSystem) {
  std::set<unsigned> common = StreamCodes();
  for (unsigned code : TrapCodes()) common.insert(code);
  ASSERT_TRUE(common.count(205) && common.count(202)) << "the trap table was not read";
  std::set<unsigned> linuxCodes = common, windowsCodes = common;
  for (unsigned code : PosixCodes()) linuxCodes.insert(code);
  for (unsigned code : RenumberedWindowsCodes()) windowsCodes.insert(code);
  ASSERT_TRUE(linuxCodes.count(161) && linuxCodes.count(6)) << "the errno numbering was not read";

  std::stringstream pages(STAKECALC_MANUALS);
  std::string page;
  int seen = 0;
  while (std::getline(pages, page, '|')) {
    ++seen;
    for (bool onWindows : {false, true}) {
      SCOPED_TRACE(page + (onWindows ? ", Windows" : ", Linux"));
      const std::string text = RenderManual(page, onWindows);
      const std::string statuses = ManualSection(text, StatusHeading());
      ASSERT_FALSE(statuses.empty()) << "no section for the exit statuses";
      for (unsigned number : onWindows ? windowsCodes : linuxCodes) EXPECT_TRUE(Explains(statuses, number)) << number;
      // How to quit and how input ends, on each system.
      const std::string bettor = ManualSection(text, BettorHeading());
      ASSERT_FALSE(bettor.empty()) << "no section for the bettor";
      EXPECT_NE(bettor.find("Ctrl-C"), std::string::npos);
      EXPECT_NE(bettor.find(onWindows ? "Ctrl-Z" : "Ctrl-D"), std::string::npos);
    }
  }
  EXPECT_EQ(seen, 2) << "an English and a French page";
}

}  // namespace
