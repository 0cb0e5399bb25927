// The shipped executable against standard descriptors that misbehave:
// closed, a directory, a terminal that hangs up, a pipe whose reader
// leaves in mid-dialogue, non-blocking descriptors inherited from the
// caller.  Each ends with the exit status the stream rules and the
// backend's error table give, never by a signal, and never hangs.
// (Standard output closed, full or a pipe already gone from the start is
// covered with the report's end-to-end suite.)
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <string>

#include "tests/e2e/dialogue_transcript.h"
#include "tests/support/blocked_call.h"

namespace {

const char* const Program = STAKECALC_TEST_EXECUTABLE;
const std::string TypicalInput = "2\n10\n20\n1.5\n";

double Now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

struct Ending {
  bool exited = false;
  int status = -1;
  int signal = 0;
  bool hung = false;
};

std::string Describe(const Ending& e) {
  if (e.hung) return "hung";
  if (e.exited) return "exit " + std::to_string(e.status);
  return "signal " + std::to_string(e.signal);
}

// The child's standard descriptors: each an open descriptor of ours, or -1
// for closed.  `controllingTerminal`: the child starts a session and takes
// descriptor 0, a terminal, as its controlling terminal.
struct Spawn {
  int input = -1;
  int output = -1;
  int error = -1;
  bool controllingTerminal = false;
};

pid_t Start(const Spawn& s) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  // Moved out of the way first, so that placing one cannot close another.
  const int from[3] = {s.input, s.output, s.error};
  int high[3];
  for (int i = 0; i < 3; ++i) high[i] = from[i] < 0 ? -1 : fcntl(from[i], F_DUPFD, 10);
  for (int i = 0; i < 3; ++i) {
    if (high[i] < 0) {
      close(i);
    } else {
      dup2(high[i], i);
    }
  }
  if (s.controllingTerminal) {
    setsid();
    ioctl(0, TIOCSCTTY, 0);
  }
  closefrom(3);
  execl(Program, Program, static_cast<char*>(nullptr));
  _exit(127);
}

Ending Finish(pid_t pid, double seconds = 20) {
  Ending e;
  const double deadline = Now() + seconds;
  int status = 0;
  for (;;) {
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (Now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      e.hung = true;
      return e;
    }
    usleep(2000);
  }
  e.exited = WIFEXITED(status);
  e.status = e.exited ? WEXITSTATUS(status) : -1;
  e.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return e;
}

// Everything until the end of file (or a terminal's EIO), or until `until`
// has arrived when it is given.
std::string Collect(int descriptor, const std::string& until = "", double seconds = 20) {
  std::string got;
  const double deadline = Now() + seconds;
  while (Now() < deadline) {
    if (!until.empty() && got.find(until) != std::string::npos) break;
    pollfd p = {descriptor, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    char chunk[4096];
    ssize_t n = read(descriptor, chunk, sizeof chunk);
    if (n > 0) {
      got.append(chunk, static_cast<size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  return got;
}

struct Pipe {
  int read = -1;
  int write = -1;
  Pipe() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) == 0) {
      read = ends[0];
      write = ends[1];
    }
  }
  void CloseRead() {
    if (read >= 0) close(read);
    read = -1;
  }
  void CloseWrite() {
    if (write >= 0) close(write);
    write = -1;
  }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
};

const std::string ReportHead(int code) { return "Runtime error " + std::to_string(code) + " at 0x"; }

// Standard input that cannot be read at all: the count read finds no
// token, and an empty token is a malformed number (106), whatever the
// system said.
TEST(Descriptors, UnreadableStandardInputStopsTheCountReadWith106) {
  struct Case {
    const char* what;
    int input;
  };
  const Case cases[] = {{"closed", -1}, {"a directory", open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("standard input ") + c.what);
    Pipe out;
    Pipe err;
    const pid_t pid = Start({c.input, out.write, err.write});
    out.CloseWrite();
    err.CloseWrite();
    const std::string output = Collect(out.read);
    const std::string errors = Collect(err.read);
    const Ending e = Finish(pid);
    EXPECT_TRUE(e.exited && e.status == 106) << Describe(e);
    EXPECT_EQ(output.substr(0, transcript::Introduction().size()), transcript::Introduction());
    EXPECT_EQ(output.substr(transcript::Introduction().size(), ReportHead(106).size()), ReportHead(106));
    EXPECT_EQ(errors, "");
    if (c.input >= 0) close(c.input);
  }
}

// A terminal that hangs up while the program waits: at a number read the
// token is empty (106); at the final wait the read's own failure, EIO
// (Windows 30, stored as 161), stops the program.  Its report cannot reach
// the gone terminal; the exit status still tells.  The same when the
// terminal is the controlling one, whose hang-up also sends SIGHUP.  Linux
// answers a read of a hung-up terminal with EIO while the hang-up is under
// way and with the end of input once it is done, so the final wait may also
// end normally: either way the program ends by its own exit, never a signal.
// (What EIO stops the final wait with is pinned by the fault sweep.)
TEST(Descriptors, TerminalHangingUpStopsTheWaitingRead) {
  struct Case {
    const char* what;
    std::string typed;
    std::string lastLine;
    int status;
  };
  const Case cases[] = {
      {"at the count", "", "Combien avez-vous perdu de paris?\r\n", 106},
      {"at a stake", "2\n10\n", "entrez la 2eme mise perdue\r\n", 106},
      {"at the final wait", TypicalInput, transcript::Farewell(), 161},
  };
  for (bool controlling : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(controlling ? "controlling " : "") + "terminal hangs up " + c.what);
      int master = -1;
      int slave = -1;
      // Every special character disabled but end of file: a stray one would
      // cut or swallow typed lines.
      termios mode{};
      cfmakeraw(&mode);
      mode.c_lflag |= ICANON;  // a typed line at a time, no echo, no output processing
      mode.c_cc[VEOF] = 4;
      ASSERT_EQ(openpty(&master, &slave, nullptr, &mode, nullptr), 0);
      fcntl(master, F_SETFD, FD_CLOEXEC);
      fcntl(slave, F_SETFD, FD_CLOEXEC);
      const pid_t pid = Start({slave, slave, slave, controlling});
      close(slave);
      if (!c.typed.empty()) ASSERT_EQ(write(master, c.typed.data(), c.typed.size()),
                                      static_cast<ssize_t>(c.typed.size()));
      const std::string shown = Collect(master, c.lastLine);
      ASSERT_NE(shown.find(c.lastLine), std::string::npos) << shown;
      ASSERT_TRUE(AwaitBlockedInRead(pid, 0));
      close(master);
      const Ending e = Finish(pid);
      const bool endOfInput = c.status == 161 && e.exited && e.status == 0;
      EXPECT_TRUE(e.exited && (e.status == c.status || endOfInput)) << Describe(e);
    }
  }
}

// A reader that leaves after the introduction: the program's next line
// meets a pipe with no reader (EPIPE), which is a failed write (101), not
// death by SIGPIPE.
TEST(Descriptors, PipeReaderLeavingInMidDialogueStopsTheNextWriteWith101) {
  Pipe in;
  Pipe out;
  Pipe err;
  const pid_t pid = Start({in.read, out.write, err.write});
  in.CloseRead();
  out.CloseWrite();
  err.CloseWrite();
  const std::string shown = Collect(out.read, transcript::Introduction());
  EXPECT_EQ(shown, transcript::Introduction());
  out.CloseRead();
  ASSERT_EQ(write(in.write, "2\n", 2), 2);
  const std::string errors = Collect(err.read);
  const Ending e = Finish(pid);
  EXPECT_TRUE(e.exited && e.status == 101) << Describe(e);
  EXPECT_EQ(errors, "");
}

// Non-blocking descriptors inherited from the caller behave as blocking
// ones: a read with nothing yet typed waits, and a write into a full pipe
// waits until the reader makes room.  The run is the typical one.
TEST(Descriptors, NonBlockingStandardDescriptorsAreWaitedOn) {
  Pipe in;
  Pipe out;
  fcntl(in.read, F_SETFL, O_NONBLOCK);
  fcntl(out.write, F_SETFL, O_NONBLOCK);
  // Fill standard output's pipe, so that the program's first line finds it full.
  const std::string filler(4096, 'x');
  size_t filled = 0;
  for (;;) {
    ssize_t n = write(out.write, filler.data(), filler.size());
    if (n <= 0) break;
    filled += static_cast<size_t>(n);
  }
  const pid_t pid = Start({in.read, out.write, -1});
  in.CloseRead();
  out.CloseWrite();
  ASSERT_TRUE(AwaitBlockedInPoll(pid)) << "not waiting to write";
  std::string output = Collect(out.read, transcript::Introduction());
  ASSERT_GE(output.size(), filled);
  ASSERT_TRUE(AwaitBlockedInPoll(pid)) << "not waiting to read";
  const std::string typed = TypicalInput + "\n";
  ASSERT_EQ(write(in.write, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  in.CloseWrite();
  output += Collect(out.read);
  const Ending e = Finish(pid);
  EXPECT_TRUE(e.exited && e.status == 0) << Describe(e);
  EXPECT_EQ(output.substr(filled), transcript::Whole(2, "60.00"));
}

}  // namespace
