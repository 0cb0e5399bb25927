// A program in a pseudo-terminal of its own, 80 columns wide: start it,
// read what it shows, type at it, wait for its end.  Test code only.
#pragma once

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <stdlib.h>

#include <chrono>
#include <string>

struct Terminal {
  int master = -1;
  pid_t child = -1;
  std::string screen;  // everything the program wrote so far
};

// The locale a terminal's program is started in: its LC_ALL, with LC_CTYPE
// and LANG removed, so that the test's own environment decides nothing.
// Null leaves the environment as it is.
struct TerminalLocale {
  const char* lcAll = nullptr;
};

inline void SetChildLocale(const TerminalLocale& locale) {
  if (locale.lcAll == nullptr) return;
  setenv("LC_ALL", locale.lcAll, 1);
  unsetenv("LC_CTYPE");
  unsetenv("LANG");
}

// Starts `path` (no arguments but `argument`, if given) with the terminal
// in `mode`, in `locale`.
inline bool StartInTerminal(Terminal* t, const termios& mode, const char* path, const char* argument = nullptr,
                            TerminalLocale locale = {}) {
  struct winsize size = {24, 80, 0, 0};
  t->child = forkpty(&t->master, nullptr, &mode, &size);
  if (t->child < 0) return false;
  if (t->child == 0) {
    SetChildLocale(locale);
    execl(path, path, argument, static_cast<char*>(nullptr));
    _exit(127);
  }
  return true;
}

enum class Shown { AtTheEnd, Anywhere };

// Reads until the screen shows `wanted` (as its last bytes, or anywhere), or
// gives up after 20 seconds.
inline bool AwaitScreen(Terminal* t, const std::string& wanted, Shown where = Shown::AtTheEnd) {
  auto seen = [&] {
    if (where == Shown::Anywhere) return t->screen.find(wanted) != std::string::npos;
    return t->screen.size() >= wanted.size() &&
           t->screen.compare(t->screen.size() - wanted.size(), wanted.size(), wanted) == 0;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!seen()) {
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

inline bool Type(Terminal* t, const std::string& keys) {
  return write(t->master, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
}

// The exit status, 1000 + the signal that ended the program, or -1 when it
// had not ended after 20 seconds (it is killed then).
inline int AwaitExit(Terminal* t) {
  int status = 0;
  for (int i = 0; i < 2000; ++i) {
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
