// Every stop number the program can report is explained to the bettor in
// each manual page, English and French, in its Linux and its Windows form.
// The numbers come from the program's own tables: the stream codes, the
// trap table, the POSIX backend's errno numbering (each errno made to fail
// a read and a write through the system-call table) and the mapping of
// Windows codes into stop numbers.
#include <errno.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "console/stream_internal.h"
#include "platform/platform.h"
#include "platform/posix_system_calls.h"
#include "runtime/traps.h"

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

// What a failed read or write of each errno stops with on Linux.
std::set<unsigned> PosixCodes() {
  std::set<unsigned> codes;
  SystemCalls.read = [](int, void*, size_t) -> ssize_t {
    errno = FailingErrno;
    return -1;
  };
  SystemCalls.write = [](int, const void*, size_t) -> ssize_t {
    errno = FailingErrno;
    return -1;
  };
  for (FailingErrno = 1; FailingErrno < 134; ++FailingErrno) {
    if (FailingErrno == EINTR || FailingErrno == EAGAIN) continue;  // retried, never reported
    uint8_t bytes[4] = {'1', '2', '3', '4'};
    if (OsRead(OsStandardHandle(OsStandardInput), bytes, 4).failed) codes.insert(MapOsError(OsLastError()));
    if (OsWrite(OsStandardHandle(OsStandardOutput), bytes, 4).failed) codes.insert(MapOsError(OsLastError()));
  }
  SystemCalls = RealSystemCalls;
  return codes;
}

// The stop numbers that the mapping gives a Windows code other than its own.
std::set<unsigned> RenumberedWindowsCodes() {
  std::set<unsigned> codes;
  for (uint32_t code = 1; code < 20000; ++code)
    if (MapOsError(code) != code) codes.insert(MapOsError(code));
  return codes;
}

// The page as the bettor reads it, for one system, in long lines.
std::string Render(const std::string& page, bool windows) {
  std::string command = std::string(STAKECALC_GROFF) + " -man -k -Tutf8 -P-cbou -rHY=0 -rLL=300n -rwindows=" +
                        (windows ? "1 " : "0 ") + page + " 2>&1";
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, got);
    pclose(pipe);
  }
  return text;
}

// The section for the bettor: from its heading to the next one.
std::string BettorSection(const std::string& text) {
  static const std::regex heading(R"(^(IF THE PROGRAM STOPS|SI LE PROGRAMME S'ARRÊTE)$)");
  std::istringstream lines(text);
  std::string line, section;
  bool inside = false;
  while (std::getline(lines, line)) {
    bool isHeading = !line.empty() && line[0] != ' ';
    if (isHeading) inside = std::regex_match(line, heading);
    else if (inside) section += line + "\n";
  }
  return section;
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
      std::string section = BettorSection(Render(page, onWindows));
      ASSERT_FALSE(section.empty()) << "no section for the bettor";
      for (unsigned number : onWindows ? windowsCodes : linuxCodes) EXPECT_TRUE(Explains(section, number)) << number;
      // How to quit and how input ends, on each system.
      EXPECT_NE(section.find("Ctrl-C"), std::string::npos);
      EXPECT_NE(section.find(onWindows ? "Ctrl-Z" : "Ctrl-D"), std::string::npos);
    }
  }
  EXPECT_EQ(seen, 2) << "an English and a French page";
}

}  // namespace
