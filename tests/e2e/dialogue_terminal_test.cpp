// The dialogue in a real pseudo-terminal, typed a line at a time: each
// prompt must be on the screen before the program waits for the line that
// answers it, since output goes out at every line end and reading never
// waits on unwritten output.  The letters the terminal is given depend on
// its locale's character set: UTF-8 ones get UTF-8, the others the
// program's Windows-1252 bytes.
#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <string>

#include "dialogue_transcript.h"
#include "tests/support/blocked_call.h"
#include "tests/support/pseudo_terminal.h"

namespace {

using namespace transcript;

bool Start(Terminal* t, const char* locale) {
  // Every special character disabled but end of file: a stray one would
  // cut or swallow typed lines.
  struct termios mode {};
  cfmakeraw(&mode);
  mode.c_lflag |= ICANON;  // a line at a time, as a person types
  mode.c_iflag |= ICRNL;
  mode.c_cc[VEOF] = 4;
  return StartInTerminal(t, mode, STAKECALC_TEST_EXECUTABLE, nullptr, TerminalLocale{locale});
}

struct LocaleRow {
  const char* locale;
  bool utf8;
};

const LocaleRow Locales[] = {
    {"C", false},
    {"C.UTF-8", true},
    {"fr_FR.utf8@euro", true},
    {"fr_FR.ISO-8859-15@euro", false},
};

TEST(DialogueInTerminal, EachPromptShowsBeforeItsLineIsTyped) {
  for (const LocaleRow& row : Locales) {
    SCOPED_TRACE(row.locale);
    auto shown = [&](const std::string& bytes) { return row.utf8 ? AsUtf8(bytes) : bytes; };
    Terminal t;
    ASSERT_TRUE(Start(&t, row.locale));
    std::string expected = Introduction();
    ASSERT_TRUE(AwaitScreen(&t, shown(expected))) << t.screen;
    ASSERT_TRUE(Type(&t, "2\n"));
    expected += StakePrompt(1);
    ASSERT_TRUE(AwaitScreen(&t, shown(expected))) << t.screen;
    ASSERT_TRUE(Type(&t, "10\n"));
    expected += StakePrompt(2);
    ASSERT_TRUE(AwaitScreen(&t, shown(expected))) << t.screen;
    ASSERT_TRUE(Type(&t, "\n"));  // an empty line is skipped: no prompt again
    ASSERT_TRUE(Type(&t, "20\n"));
    expected += OddsPrompt();
    ASSERT_TRUE(AwaitScreen(&t, shown(expected))) << t.screen;
    ASSERT_TRUE(Type(&t, "1.5\n"));
    expected += Result("60.00");
    ASSERT_TRUE(AwaitScreen(&t, shown(expected))) << t.screen;
    // The program now waits for Enter, with nothing more to show: anything
    // written before Enter would be on the screen before the final check.
    EXPECT_TRUE(AwaitBlockedInRead(t.child, 0)) << "not waiting for Enter";
    ASSERT_TRUE(Type(&t, "\n"));
    EXPECT_EQ(AwaitExit(&t), 0);
    EXPECT_EQ(t.screen, shown(expected));
    const std::string letters = "d\xC3\xA9" "cline toute responsabilit\xC3\xA9 quant \xC3\xA0 une";
    EXPECT_EQ(t.screen.find(letters) != std::string::npos, row.utf8);
    EXPECT_EQ(t.screen.find("d\xE9" "cline toute responsabilit\xE9 quant \xE0 une") != std::string::npos, !row.utf8);
    close(t.master);
  }
}

// A paste that stops the program leaves nothing in the terminal for the
// shell that reads it next: the whole paste is in the terminal before the
// program reads, and once it has ended the test reads the terminal as the
// next program would (without waiting).  A normal end leaves the lines
// after the final Enter there, as any program that reads a line does.
TEST(DialogueInTerminal, AStopLeavesNothingTypedAheadForTheShell) {
  const struct {
    const char* name;
    std::string paste;
    int status;
    std::string left;  // what the next reader finds
  } rows[] = {
      {"a comma", "3\n10\n2,5\n20\n1.5\n", 106, ""},
      {"a stake of 300 digits", "3\n" + std::string(300, '7') + "\n20\n", 106, ""},
      {"a normal end", "2\n10\n20\n1.5\n\n20\n1.5\n", 0, "20\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Terminal t;
    ASSERT_TRUE(Start(&t, "C"));
    // The test's own opening of the terminal: it keeps the input queue
    // when the program's end closes the program's.
    const int next = open(ptsname(t.master), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(next, 0) << errno;
    ASSERT_TRUE(Type(&t, row.paste));
    EXPECT_EQ(AwaitExit(&t), row.status) << t.screen;
    // The report's last lines may still be on their way through the
    // terminal when the program's end is seen.
    if (row.status != 0) EXPECT_TRUE(AwaitScreen(&t, "Runtime error 106 at 0x", Shown::Anywhere)) << t.screen;
    char left[512];
    const ssize_t got = read(next, left, sizeof left);
    if (row.left.empty()) {
      EXPECT_EQ(got, -1) << std::string(left, got > 0 ? static_cast<size_t>(got) : 0);
      EXPECT_EQ(errno, EAGAIN);
    } else {
      ASSERT_GT(got, 0) << errno;
      EXPECT_EQ(std::string(left, static_cast<size_t>(got)), row.left);
    }
    close(next);
    close(t.master);
  }
}

// The read calls `pid` has made so far (its syscr in /proc/PID/io).
long ReadsMade(pid_t pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/io", static_cast<int>(pid));
  long reads = -1;
  if (FILE* file = std::fopen(path, "r")) {
    char name[32];
    long value;
    while (std::fscanf(file, "%31s %ld", name, &value) == 2)
      if (std::string(name) == "syscr:") reads = value;
    std::fclose(file);
  }
  return reads;
}

// Types `keys` at a program waiting to read, and waits until that read has
// returned and the program waits to read again, with what it wrote before
// then taken from the terminal.
bool TypeAndAwaitTheNextRead(Terminal* t, const std::string& keys) {
  const long before = ReadsMade(t->child);
  if (before < 0 || !Type(t, keys)) return false;
  for (int i = 0; i < 10000 && ReadsMade(t->child) == before; ++i) usleep(1000);
  if (ReadsMade(t->child) == before || !AwaitBlockedInRead(t->child, 0)) return false;
  struct pollfd p = {t->master, POLLIN, 0};
  char buffer[512];
  ssize_t got;
  while (poll(&p, 1, 0) > 0 && (got = read(t->master, buffer, sizeof buffer)) > 0)
    t->screen.append(buffer, static_cast<size_t>(got));
  return true;
}

// Ctrl-D after some typing hands over what was typed, without a line end,
// and ends nothing: 12 then Ctrl-D leaves the stake's read waiting, a
// second Ctrl-D ends the number and a third its line, and the dialogue
// goes on with 12; at the final wait, a character then Ctrl-D leaves it
// waiting, and a second Ctrl-D ends the input there.
TEST(DialogueInTerminal, CtrlDInTheMiddleOfALineHandsOverWhatWasTypedAndEndsNothing) {
  Terminal t;
  ASSERT_TRUE(Start(&t, "C"));
  std::string expected = Introduction();
  ASSERT_TRUE(AwaitScreen(&t, expected)) << t.screen;
  ASSERT_TRUE(Type(&t, "1\n"));
  expected += StakePrompt(1);
  ASSERT_TRUE(AwaitScreen(&t, expected)) << t.screen;
  ASSERT_TRUE(AwaitBlockedInRead(t.child, 0));
  for (const char* keys : {"12\x04", "\x04"}) {
    SCOPED_TRACE(keys);
    ASSERT_TRUE(TypeAndAwaitTheNextRead(&t, keys));
    EXPECT_EQ(t.screen, expected);
  }
  ASSERT_TRUE(Type(&t, "\x04"));
  expected += OddsPrompt();
  ASSERT_TRUE(AwaitScreen(&t, expected)) << t.screen;
  ASSERT_TRUE(Type(&t, "2\n"));
  expected += Result("12.00");
  ASSERT_TRUE(AwaitScreen(&t, expected)) << t.screen;
  ASSERT_TRUE(AwaitBlockedInRead(t.child, 0));
  ASSERT_TRUE(TypeAndAwaitTheNextRead(&t, "x\x04"));
  ASSERT_TRUE(Type(&t, "\x04"));
  EXPECT_EQ(AwaitExit(&t), 0);
  EXPECT_EQ(t.screen, expected);
  close(t.master);
}

}  // namespace
