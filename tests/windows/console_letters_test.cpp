// The letters of stakecalc.exe under Wine: in a UTF-8 terminal, where Wine
// gives the program a console, they show as the letters they are, whatever
// the console's code page (Wine's is 437, which shows the byte 0xE9 as
// "Θ"); through a pipe the bytes stay Windows-1252, as the native program
// writes them.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "tests/windows/windows_program.h"

namespace {

struct Terminal {
  int master = -1;
  pid_t child = -1;
  std::string screen;  // everything Wine's console wrote, escapes and all
};

bool Start(Terminal* t) {
  // Raw from the start, as Wine's console sets it: Enter reaches the
  // console as the CR it is, also when typed before Wine has set the mode.
  struct termios mode {};
  cfmakeraw(&mode);
  struct winsize size = {24, 80, 0, 0};
  t->child = forkpty(&t->master, nullptr, &mode, &size);
  if (t->child < 0) return false;
  if (t->child == 0) {
    // The terminal's character set, as Wine takes it from the locale.
    setenv("LC_ALL", "C.UTF-8", 1);
    execl(STAKECALC_WINE_RUN, STAKECALC_WINE_RUN, STAKECALC_WINDOWS_PROGRAM, static_cast<char*>(nullptr));
    _exit(127);
  }
  return true;
}

// Reads until the screen holds `wanted`, or gives up after a while.
bool AwaitOnScreen(Terminal* t, const std::string& wanted) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (t->screen.find(wanted) == std::string::npos) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    struct pollfd p = {t->master, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[512];
    ssize_t got = read(t->master, buffer, sizeof buffer);
    if (got <= 0) return false;
    t->screen.append(buffer, static_cast<size_t>(got));
  }
  return true;
}

void Type(Terminal* t, const std::string& keys) {
  ASSERT_EQ(write(t->master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
}

int AwaitExit(Terminal* t) {
  int status = 0;
  for (int i = 0; i < 2000; ++i) {
    if (waitpid(t->child, &status, WNOHANG) == t->child) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    struct pollfd p = {t->master, POLLIN, 0};
    if (poll(&p, 1, 10) > 0) {
      char buffer[512];
      ssize_t got = read(t->master, buffer, sizeof buffer);
      if (got > 0) t->screen.append(buffer, static_cast<size_t>(got));
      if (got <= 0) usleep(10000);
    }
  }
  kill(t->child, SIGKILL);
  waitpid(t->child, &status, 0);
  return -1;
}

TEST(WindowsConsole, ShowsTheLettersInAUtf8Terminal) {
  Terminal t;
  ASSERT_TRUE(Start(&t));
  // Each line typed once its prompt shows, Enter as a terminal sends it.
  const struct {
    const char* prompt;
    const char* keys;
  } steps[] = {
      {"perdu de paris?", "2\r"}, {"1eme mise", "10\r"},        {"2eme mise", "20\r"},
      {"superieure a 1!", "1.5\r"},   {"bonne chance!", "\r"},
  };
  for (const auto& step : steps) {
    ASSERT_TRUE(AwaitOnScreen(&t, step.prompt)) << t.screen;
    Type(&t, step.keys);
  }
  EXPECT_EQ(AwaitExit(&t), 0) << t.screen;
  EXPECT_NE(t.screen.find("d\xC3\xA9" "cline toute responsabilit\xC3\xA9 quant \xC3\xA0 une"), std::string::npos)
      << t.screen;
  EXPECT_NE(t.screen.find("60.00"), std::string::npos) << t.screen;
}

TEST(WindowsConsole, LeavesTheBytesAsTheyAreInAPipe) {
  RunResult result = RunUnderWine(STAKECALC_WINDOWS_PROGRAM, {}, "2\n10\n20\n1.5\n\n");
  ASSERT_TRUE(result.exited) << DescribeEnd(result);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_NE(result.output.find("d\xE9" "cline toute responsabilit\xE9 quant \xE0 une"), std::string::npos)
      << result.output;
}

}  // namespace
