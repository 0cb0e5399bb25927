// The dialogue in a real pseudo-terminal, typed a line at a time: each
// prompt must be on the screen before the program waits for the line that
// answers it, since output goes out at every line end and reading never
// waits on unwritten output.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "dialogue_transcript.h"
#include "tests/support/blocked_call.h"

namespace {

using namespace transcript;

struct Terminal {
  int master = -1;
  pid_t child = -1;
  std::string screen;  // everything the program wrote so far
};

bool Start(Terminal* t) {
  // Every special character disabled but end of file: a stray one would
  // cut or swallow typed lines.
  struct termios mode {};
  cfmakeraw(&mode);
  mode.c_lflag |= ICANON;  // a line at a time, as a person types
  mode.c_iflag |= ICRNL;
  mode.c_cc[VEOF] = 4;
  t->child = forkpty(&t->master, nullptr, &mode, nullptr);
  if (t->child < 0) return false;
  if (t->child == 0) {
    execl(STAKECALC_TEST_EXECUTABLE, STAKECALC_TEST_EXECUTABLE, static_cast<char*>(nullptr));
    _exit(127);
  }
  return true;
}

// Reads until the screen ends with `wanted`, or gives up after a few seconds.
bool AwaitScreenEnding(Terminal* t, const std::string& wanted) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (t->screen.size() < wanted.size() ||
         t->screen.compare(t->screen.size() - wanted.size(), wanted.size(), wanted) != 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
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

void Type(Terminal* t, const std::string& line) {
  ASSERT_EQ(write(t->master, line.data(), line.size()), static_cast<ssize_t>(line.size()));
}

int AwaitExit(Terminal* t) {
  int status = 0;
  for (int i = 0; i < 1000; ++i) {
    pid_t done = waitpid(t->child, &status, WNOHANG);
    if (done == t->child) return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    // Keep the master drained so the child can never block on output.
    struct pollfd p = {t->master, POLLIN, 0};
    if (poll(&p, 1, 10) > 0) {
      char buffer[512];
      ssize_t got = read(t->master, buffer, sizeof buffer);
      if (got > 0) t->screen.append(buffer, static_cast<size_t>(got));
      // A hung-up master polls ready at once: wait here, or the loop runs
      // out before a slowly exiting child can be reaped.
      if (got <= 0) usleep(10000);
    }
  }
  kill(t->child, SIGKILL);
  waitpid(t->child, &status, 0);
  return -1;
}

TEST(DialogueInTerminal, EachPromptShowsBeforeItsLineIsTyped) {
  Terminal t;
  ASSERT_TRUE(Start(&t));
  std::string expected = Introduction();
  ASSERT_TRUE(AwaitScreenEnding(&t, expected)) << t.screen;
  Type(&t, "2\n");
  expected += StakePrompt(1);
  ASSERT_TRUE(AwaitScreenEnding(&t, expected)) << t.screen;
  Type(&t, "10\n");
  expected += StakePrompt(2);
  ASSERT_TRUE(AwaitScreenEnding(&t, expected)) << t.screen;
  Type(&t, "\n");  // an empty line is skipped: no prompt again
  Type(&t, "20\n");
  expected += OddsPrompt();
  ASSERT_TRUE(AwaitScreenEnding(&t, expected)) << t.screen;
  Type(&t, "1.5\n");
  expected += Result("60.00");
  ASSERT_TRUE(AwaitScreenEnding(&t, expected)) << t.screen;
  // The program now waits for Enter, with nothing more to show: anything
  // written before Enter would be on the screen before the final check.
  EXPECT_TRUE(AwaitBlockedInRead(t.child, 0)) << "not waiting for Enter";
  Type(&t, "\n");
  EXPECT_EQ(AwaitExit(&t), 0);
  EXPECT_EQ(t.screen, expected);
  close(t.master);
}

}  // namespace
