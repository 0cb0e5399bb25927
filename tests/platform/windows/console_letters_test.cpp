// The letters of stakecalc.exe under Wine: in a UTF-8 terminal, where Wine
// gives the program a console, they show as the letters they are, whatever
// the console's code page (Wine's is 437, which shows the byte 0xE9 as
// "Θ"); through a pipe the bytes stay Windows-1252, as the native program
// writes them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/pseudo_terminal.h"
#include "tests/platform/windows/windows_program.h"

namespace {

TEST(WindowsConsole, ShowsTheLettersInAUtf8Terminal) {
  // Raw from the start, as Wine's console sets it: Enter reaches the
  // console as the CR it is, also when typed before Wine has set the mode.
  struct termios mode {};
  cfmakeraw(&mode);
  // The terminal's character set, as Wine takes it from the locale.
  Terminal t;
  ASSERT_TRUE(StartInTerminal(&t, mode, STAKECALC_WINE_RUN, STAKECALC_WINDOWS_PROGRAM, TerminalLocale{"C.UTF-8"}));
  // Each line typed once its prompt shows, Enter as a terminal sends it.
  const struct {
    const char* prompt;
    const char* keys;
  } steps[] = {
      {"perdu de paris?", "2\r"},   {"1eme mise", "10\r"},    {"2eme mise", "20\r"},
      {"superieure a 1!", "1.5\r"}, {"bonne chance!", "\r"},
  };
  for (const auto& step : steps) {
    ASSERT_TRUE(AwaitScreen(&t, step.prompt, Shown::Anywhere)) << t.screen;
    ASSERT_TRUE(Type(&t, step.keys));
  }
  EXPECT_EQ(AwaitExit(&t), 0) << t.screen;
  EXPECT_NE(t.screen.find("d\xC3\xA9" "cline toute responsabilit\xC3\xA9 quant \xC3\xA0 une"), std::string::npos)
      << t.screen;
  EXPECT_NE(t.screen.find("60.00"), std::string::npos) << t.screen;
  close(t.master);
}

// Under Wine a terminal gives the program a console of its own, as a double
// click does on Windows: a stop keeps its report on screen until Enter.
// Through a pipe there is no console, and no wait.
TEST(WindowsConsole, AStopAloneOnItsConsoleWaitsForEnterAfterTheReport) {
  struct termios mode {};
  cfmakeraw(&mode);
  Terminal t;
  ASSERT_TRUE(StartInTerminal(&t, mode, STAKECALC_WINE_RUN, STAKECALC_WINDOWS_PROGRAM, TerminalLocale{"C.UTF-8"}));
  ASSERT_TRUE(AwaitScreen(&t, "perdu de paris?", Shown::Anywhere)) << t.screen;
  ASSERT_TRUE(Type(&t, "1,5\r"));
  ASSERT_TRUE(AwaitScreen(&t, "Appuyez sur Entr\xC3\xA9" "e pour fermer la fen\xC3\xAA" "tre.", Shown::Anywhere))
      << t.screen;
  EXPECT_NE(t.screen.find("Runtime error 106 at 0x"), std::string::npos) << t.screen;
  // Still there a while later, until Enter.
  usleep(500000);
  int status = 0;
  EXPECT_EQ(waitpid(t.child, &status, WNOHANG), 0) << "ended without waiting for Enter";
  ASSERT_TRUE(Type(&t, "\r"));
  EXPECT_EQ(AwaitExit(&t), 106) << t.screen;
  close(t.master);

  RunResult piped = RunUnderWine(STAKECALC_WINDOWS_PROGRAM, {}, "1,5\n");
  ASSERT_TRUE(piped.exited) << DescribeEnd(piped);
  EXPECT_EQ(piped.exitStatus, 106);
  EXPECT_EQ(piped.output.find("Appuyez"), std::string::npos) << piped.output;
}

// Raw from the start, as Wine's console sets it (Enter reaches the console
// as the CR it is, also when typed before Wine has set the mode), but with
// Ctrl-C the interrupt signal, as Wine leaves it in a shell's terminal and
// hands it to the program as a console's Ctrl-C event.  (Where the terminal
// takes no signals, Ctrl-C is a key that ends the read.)  The control
// characters are a fresh pseudo-terminal's.
struct termios InterruptingRawMode() {
  struct termios mode {};
  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) == 0) {
    tcgetattr(slave, &mode);
    close(master);
    close(slave);
  }
  cfmakeraw(&mode);
  mode.c_lflag |= ISIG;
  return mode;
}

// Ctrl-C at the window's wait after a stop ends the program with the stop's
// number, the report on the screen.  Elsewhere Ctrl-C keeps the system's
// own handling: at the first question and at the normal end's wait alike.
TEST(WindowsConsole, CtrlCAtTheWaitAfterAStopEndsWithTheStopsNumber) {
  const struct termios mode = InterruptingRawMode();
  ASSERT_NE(mode.c_lflag & ISIG, 0u);
  ASSERT_EQ(mode.c_cc[VINTR], '\x03');
  const char* closing = "Appuyez sur Entr\xC3\xA9" "e pour fermer la fen\xC3\xAA" "tre.";
  const struct {
    const char* name;
    std::vector<std::pair<const char*, const char*>> steps;  // a prompt, then what is typed
    const char* shown;  // on the screen before the Ctrl-C
  } rows[] = {
      {"at the first question", {}, "perdu de paris?"},
      {"at the wait after a stop", {{"perdu de paris?", "1\r"}, {"1eme mise", "10,5\r"}}, closing},
      {"at the normal end's wait",
       {{"perdu de paris?", "1\r"}, {"1eme mise", "10\r"}, {"superieure a 1!", "1.5\r"}}, "bonne chance!"},
  };
  int statuses[3] = {-1, -1, -1};
  std::string screens[3];
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(rows[i].name);
    Terminal t;
    ASSERT_TRUE(StartInTerminal(&t, mode, STAKECALC_WINE_RUN, STAKECALC_WINDOWS_PROGRAM, TerminalLocale{"C.UTF-8"}));
    for (const auto& step : rows[i].steps) {
      ASSERT_TRUE(AwaitScreen(&t, step.first, Shown::Anywhere)) << t.screen;
      ASSERT_TRUE(Type(&t, step.second));
    }
    ASSERT_TRUE(AwaitScreen(&t, rows[i].shown, Shown::Anywhere)) << t.screen;
    ASSERT_TRUE(Type(&t, "\x03"));
    statuses[i] = AwaitExit(&t);
    screens[i] = t.screen;
    close(t.master);
  }
  EXPECT_EQ(statuses[1], 106) << screens[1];
  EXPECT_NE(screens[1].find("Runtime error 106 at 0x"), std::string::npos) << screens[1];
  EXPECT_NE(statuses[0], -1) << "Ctrl-C did not end the program: " << screens[0];
  EXPECT_NE(statuses[0], 106) << screens[0];
  EXPECT_EQ(statuses[2], statuses[0]) << "Ctrl-C at the normal end's wait handled otherwise than elsewhere";
}

// Lines pasted ahead of a stop do not answer the window's wait: the whole
// paste is in the terminal before the program reads, the wait still holds
// the report on screen after it, and only the Enter typed then ends it.
TEST(WindowsConsole, APasteThatStopsTheProgramWaitsForAFreshEnter) {
  const struct {
    const char* name;
    std::string paste;
  } rows[] = {
      {"a comma", "3\r10\r2,5\r20\r1.5\r"},
      {"a stake of 300 digits", "3\r" + std::string(300, '7') + "\r20\r"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    struct termios mode {};
    cfmakeraw(&mode);
    Terminal t;
    ASSERT_TRUE(StartInTerminal(&t, mode, STAKECALC_WINE_RUN, STAKECALC_WINDOWS_PROGRAM, TerminalLocale{"C.UTF-8"}));
    ASSERT_TRUE(Type(&t, row.paste));
    ASSERT_TRUE(AwaitScreen(&t, "Appuyez sur Entr\xC3\xA9" "e pour fermer la fen\xC3\xAA" "tre.", Shown::Anywhere))
        << t.screen;
    EXPECT_NE(t.screen.find("Runtime error 106 at 0x"), std::string::npos) << t.screen;
    usleep(1000000);
    int status = 0;
    EXPECT_EQ(waitpid(t.child, &status, WNOHANG), 0) << "the paste answered the wait";
    ASSERT_TRUE(Type(&t, "\r"));
    EXPECT_EQ(AwaitExit(&t), 106) << t.screen;
    close(t.master);
  }
}

TEST(WindowsConsole, LeavesTheBytesAsTheyAreInAPipe) {
  RunResult result = RunUnderWine(STAKECALC_WINDOWS_PROGRAM, {}, "2\n10\n20\n1.5\n\n");
  ASSERT_TRUE(result.exited) << DescribeEnd(result);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_NE(result.output.find("d\xE9" "cline toute responsabilit\xE9 quant \xE0 une"), std::string::npos)
      << result.output;
}

}  // namespace
