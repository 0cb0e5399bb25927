// The letters of stakecalc.exe under Wine: in a UTF-8 terminal, where Wine
// gives the program a console, they show as the letters they are, whatever
// the console's code page (Wine's is 437, which shows the byte 0xE9 as
// "Θ"); through a pipe the bytes stay Windows-1252, as the native program
// writes them.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/pseudo_terminal.h"
#include "tests/windows/windows_program.h"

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

TEST(WindowsConsole, LeavesTheBytesAsTheyAreInAPipe) {
  RunResult result = RunUnderWine(STAKECALC_WINDOWS_PROGRAM, {}, "2\n10\n20\n1.5\n\n");
  ASSERT_TRUE(result.exited) << DescribeEnd(result);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_NE(result.output.find("d\xE9" "cline toute responsabilit\xE9 quant \xE0 une"), std::string::npos)
      << result.output;
}

}  // namespace
