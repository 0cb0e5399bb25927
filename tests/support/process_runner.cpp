#include "tests/support/process_runner.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace {

// Monotonic, so that setting the system's clock neither shortens nor stretches a timeout.
double Now() {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The -1 marks the descriptor as closed, so a later closeAll does not close a number that may
// since have been given to something else.
void CloseIfOpen(int* descriptor) {
  if (*descriptor >= 0) close(*descriptor);
  *descriptor = -1;
}

// An unlinked temporary file: a regular file that vanishes with its last
// descriptor.
int TemporaryFile() {
  const char* folder = getenv("TMPDIR");
  std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/stakecalc-run-XXXXXX";
  // mkostemp writes the chosen name over the X's, so it needs a writable buffer with its own
  // terminating zero.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int descriptor = mkostemp(name.data(), O_CLOEXEC);
  if (descriptor >= 0) unlink(name.data());
  return descriptor;
}

bool WriteAll(int descriptor, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t put = write(descriptor, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    // A result of 0 counts as failure too, since retrying without progress could loop for good.
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
}

// Reads from offset 0 whatever the current position is: the child shares that position and its
// writes have moved it.
std::string ReadWholeFile(int descriptor) {
  std::string bytes;
  char chunk[4096];
  off_t offset = 0;
  for (;;) {
    ssize_t got = pread(descriptor, chunk, sizeof chunk, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    bytes.append(chunk, static_cast<size_t>(got));
    offset += got;
  }
  return bytes;
}

// Reads what is there; false once the descriptor has nothing more to give
// (end of file, or EIO from a pseudo-terminal master whose slave is gone).
bool Drain(int descriptor, std::string* into) {
  char chunk[4096];
  for (;;) {
    ssize_t got = read(descriptor, chunk, sizeof chunk);
    if (got > 0) {
      into->append(chunk, static_cast<size_t>(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    // This is the normal way out while the writer lives, and it needs a non-blocking descriptor:
    // on a blocking one the read would stall the caller's loop and its timeout.
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    return false;
  }
}

void SetNonBlocking(int descriptor) {
  fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) | O_NONBLOCK);
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void ChildFails(int statusPipe) {
  // Saved first, because the write may change errno.
  int error = errno;
  ssize_t ignored = write(statusPipe, &error, sizeof error);
  (void)ignored;
  _exit(127);
}

void Place(int from, int to, int statusPipe) {
  // dup2 onto the same number does nothing and would leave close-on-exec set, so the flag is
  // cleared by hand; onto another number, dup2 leaves it clear on the new descriptor.
  if (from == to) {
    int flags = fcntl(from, F_GETFD);
    if (flags < 0 || fcntl(from, F_SETFD, flags & ~FD_CLOEXEC) < 0) ChildFails(statusPipe);
    return;
  }
  if (dup2(from, to) < 0) ChildFails(statusPipe);
}

// The descriptors of one run, -1 where unused: the child's ends and the
// parent's.
struct Descriptors {
  int master = -1, slave = -1;            // the pseudo-terminal
  int inputRead = -1, inputWrite = -1;    // pipe input
  int inputFile = -1;                     // file input
  int outputRead = -1, outputWrite = -1;  // pipe output
  int outputFile = -1;                    // file output
  int full = -1;                          // /dev/full
  int goneWrite = -1;                     // pipe without reader
  int errorPipe[2] = {-1, -1};            // standard error
  int statusPipe[2] = {-1, -1};           // the errno of a child that could not run
};

void CloseAll(Descriptors* d) {
  for (int* descriptor : {&d->master, &d->slave, &d->inputRead, &d->inputWrite, &d->inputFile, &d->outputRead,
                          &d->outputWrite, &d->outputFile, &d->full, &d->goneWrite, &d->errorPipe[0],
                          &d->errorPipe[1], &d->statusPipe[0], &d->statusPipe[1]})
    CloseIfOpen(descriptor);
}

// The pseudo-terminal, in the mode process_runner.h gives it.  Each Open
// returns the call that failed (errno tells why), or null.
const char* OpenTerminal(Descriptors* d) {
  struct winsize size = {24, 80, 0, 0};
  if (openpty(&d->master, &d->slave, nullptr, nullptr, &size) != 0) return "openpty";
  fcntl(d->master, F_SETFD, FD_CLOEXEC);
  fcntl(d->slave, F_SETFD, FD_CLOEXEC);
  struct termios mode;
  if (tcgetattr(d->slave, &mode) != 0) return "tcgetattr";
  mode.c_lflag |= ICANON;
  mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOE | ECHOK | ECHONL | ECHOCTL | ECHOKE);
  mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  if (tcsetattr(d->slave, TCSANOW, &mode) != 0) return "tcsetattr";
  return nullptr;
}

const char* OpenInput(const RunRequest& request, Descriptors* d) {
  switch (request.inputFrom) {
    case InputFrom::Pipe: {
      int ends[2];
      if (pipe2(ends, O_CLOEXEC) != 0) return "pipe";
      d->inputRead = ends[0];
      d->inputWrite = ends[1];
      break;
    }
    case InputFrom::File:
      d->inputFile = TemporaryFile();
      if (d->inputFile < 0 || !WriteAll(d->inputFile, request.input) || lseek(d->inputFile, 0, SEEK_SET) != 0)
        return "input file";
      break;
    case InputFrom::Terminal:
    case InputFrom::Closed:
      break;
  }
  return nullptr;
}

const char* OpenOutput(const RunRequest& request, Descriptors* d) {
  switch (request.outputTo) {
    case OutputTo::Pipe: {
      int ends[2];
      if (pipe2(ends, O_CLOEXEC) != 0) return "pipe";
      d->outputRead = ends[0];
      d->outputWrite = ends[1];
      break;
    }
    case OutputTo::File:
      d->outputFile = TemporaryFile();
      if (d->outputFile < 0) return "output file";
      break;
    case OutputTo::DevFull:
      d->full = open("/dev/full", O_WRONLY | O_CLOEXEC);
      if (d->full < 0) return "/dev/full";
      break;
    case OutputTo::GonePipe: {
      int ends[2];
      if (pipe2(ends, O_CLOEXEC) != 0) return "pipe";
      close(ends[0]);
      d->goneWrite = ends[1];
      break;
    }
    case OutputTo::Terminal:
    case OutputTo::Closed:
      break;
  }
  return nullptr;
}

// In the child after fork: the signals as a new process has them, the
// terminal its controlling one, its standard descriptors placed, its
// locale set, the command run.
[[noreturn]] void RunChild(const RunRequest& request, bool terminal, const Descriptors& d, char* const* argv) {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int s = 1; s < NSIG; ++s) signal(s, SIG_DFL);
  if (terminal) {
    if (setsid() < 0 || ioctl(d.slave, TIOCSCTTY, 0) != 0) ChildFails(d.statusPipe[1]);
  }
  // Descriptors 0..2 are placed from fresh copies above them, so that no
  // placement overwrites a descriptor another one still needs.
  int in = -1, out = -1;
  switch (request.inputFrom) {
    case InputFrom::Pipe: in = d.inputRead; break;
    case InputFrom::File: in = d.inputFile; break;
    case InputFrom::Terminal: in = d.slave; break;
    case InputFrom::Closed: break;
  }
  switch (request.outputTo) {
    case OutputTo::Pipe: out = d.outputWrite; break;
    case OutputTo::File: out = d.outputFile; break;
    case OutputTo::Terminal: out = d.slave; break;
    case OutputTo::DevFull: out = d.full; break;
    case OutputTo::GonePipe: out = d.goneWrite; break;
    case OutputTo::Closed: break;
  }
  int inCopy = in >= 0 ? fcntl(in, F_DUPFD_CLOEXEC, 3) : -1;
  int outCopy = out >= 0 ? fcntl(out, F_DUPFD_CLOEXEC, 3) : -1;
  int errCopy = fcntl(d.errorPipe[1], F_DUPFD_CLOEXEC, 3);
  if ((in >= 0 && inCopy < 0) || (out >= 0 && outCopy < 0) || errCopy < 0) ChildFails(d.statusPipe[1]);
  if (inCopy >= 0) Place(inCopy, 0, d.statusPipe[1]); else close(0);
  if (outCopy >= 0) Place(outCopy, 1, d.statusPipe[1]); else close(1);
  Place(errCopy, 2, d.statusPipe[1]);
  if (request.locale != nullptr) {
    setenv("LC_ALL", request.locale, 1);
    unsetenv("LC_CTYPE");
    unsetenv("LANG");
  }
  execvp(argv[0], argv);
  ChildFails(d.statusPipe[1]);
}

// In the parent once the child runs: only its own ends kept.
void KeepParentsEnds(Descriptors* d) {
  for (int* descriptor : {&d->slave, &d->inputRead, &d->inputFile, &d->outputWrite, &d->full, &d->goneWrite,
                          &d->errorPipe[1], &d->statusPipe[1]})
    CloseIfOpen(descriptor);
}

// Types the input and collects standard output and error, until the child
// has ended and they are drained (or a last look at them is over), killing
// the child at its timeout.  Returns its wait status.
int Converse(const RunRequest& request, pid_t child, Descriptors* d, RunResult* result) {
  int typed = request.inputFrom == InputFrom::Pipe ? d->inputWrite
              : request.inputFrom == InputFrom::Terminal ? d->master
                                                         : -1;
  int captured = request.outputTo == OutputTo::Pipe ? d->outputRead
                 : request.outputTo == OutputTo::Terminal ? d->master
                                                          : -1;
  int errors = d->errorPipe[0];
  size_t sent = 0;
  if (typed >= 0) SetNonBlocking(typed);
  if (captured >= 0) SetNonBlocking(captured);
  SetNonBlocking(errors);
  if (typed == d->inputWrite && request.input.empty()) CloseIfOpen(&d->inputWrite), typed = -1;
  bool typing = typed >= 0 && sent < request.input.size();

  const double deadline = Now() + request.timeoutSeconds;
  double drainUntil = 0;  // after the child has ended: a last look at the output
  bool reaped = false;
  int status = 0;
  for (;;) {
    if (!reaped) {
      pid_t got = waitpid(child, &status, WNOHANG);
      if (got == child) {
        reaped = true;
        drainUntil = Now() + 2.0;
      }
    }
    if (reaped && captured < 0 && errors < 0) break;
    double now = Now();
    if (reaped && now > drainUntil) break;
    if (!reaped && now > deadline) {
      kill(child, SIGKILL);
      result->timedOut = true;
      waitpid(child, &status, 0);
      reaped = true;
      drainUntil = Now() + 0.5;
      continue;
    }
    struct pollfd watched[3];
    int count = 0;
    int readIndex = -1, errorIndex = -1, typeIndex = -1;
    if (captured >= 0) readIndex = count, watched[count++] = {captured, POLLIN, 0};
    if (errors >= 0) errorIndex = count, watched[count++] = {errors, POLLIN, 0};
    if (typing && typed != captured) typeIndex = count, watched[count++] = {typed, POLLOUT, 0};
    if (typing && typed == captured && readIndex >= 0) watched[readIndex].events |= POLLOUT;
    int wait = captured < 0 && errors < 0 ? 2 : 50;  // only the child's end still to come
    poll(watched, static_cast<nfds_t>(count), wait);
    if (readIndex >= 0 && (watched[readIndex].revents & (POLLIN | POLLHUP | POLLERR))) {
      if (!Drain(captured, &result->output)) {
        if (captured == d->master) typing = false;
        CloseIfOpen(captured == d->master ? &d->master : &d->outputRead);
        captured = -1;
      }
    }
    if (errorIndex >= 0 && (watched[errorIndex].revents & (POLLIN | POLLHUP | POLLERR))) {
      if (!Drain(errors, &result->errors)) CloseIfOpen(&d->errorPipe[0]), errors = -1;
    }
    bool canType = typing && ((typeIndex >= 0 && (watched[typeIndex].revents & (POLLOUT | POLLERR | POLLHUP))) ||
                              (typed == d->master && readIndex >= 0 && (watched[readIndex].revents & POLLOUT)));
    if (canType) {
      ssize_t put = write(typed, request.input.data() + sent, request.input.size() - sent);
      if (put > 0) sent += static_cast<size_t>(put);
      if ((put < 0 && errno != EAGAIN && errno != EINTR) || sent == request.input.size()) {
        typing = false;
        if (typed == d->inputWrite) CloseIfOpen(&d->inputWrite);
      }
    }
  }
  if (!reaped) waitpid(child, &status, 0);
  return status;
}

// How the run ended: the child's errno where it could not run the command,
// the output file's bytes, its exit status or signal.
void RecordEnd(const RunRequest& request, const char* command, int status, const Descriptors& d,
               RunResult* result) {
  int childError = 0;
  if (read(d.statusPipe[0], &childError, sizeof childError) == sizeof childError)
    result->failure = std::string("cannot run ") + command + ": " + strerror(childError);
  if (request.outputTo == OutputTo::File) result->output = ReadWholeFile(d.outputFile);
  if (WIFEXITED(status)) {
    result->exited = true;
    result->exitStatus = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result->signal = WTERMSIG(status);
  }
}

}  // namespace

RunResult RunProcess(const RunRequest& request) {
  RunResult result;
  std::vector<std::string> words = request.wrapper;
  words.insert(words.end(), request.command.begin(), request.command.end());
  if (words.empty()) {
    result.failure = "no command";
    return result;
  }
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  // A write to a child that has gone must fail here, not kill the test.
  signal(SIGPIPE, SIG_IGN);

  const bool terminal = request.inputFrom == InputFrom::Terminal || request.outputTo == OutputTo::Terminal;
  Descriptors d;
  const char* failed = nullptr;
  if (pipe2(d.errorPipe, O_CLOEXEC) != 0 || pipe2(d.statusPipe, O_CLOEXEC) != 0) failed = "pipe";
  if (failed == nullptr && terminal) failed = OpenTerminal(&d);
  if (failed == nullptr) failed = OpenInput(request, &d);
  if (failed == nullptr) failed = OpenOutput(request, &d);
  pid_t child = -1;
  if (failed == nullptr && (child = fork()) < 0) failed = "fork";
  if (failed != nullptr) {
    result.failure = std::string(failed) + ": " + strerror(errno);
    CloseAll(&d);
    return result;
  }
  if (child == 0) RunChild(request, terminal, d, argv.data());

  KeepParentsEnds(&d);
  const int status = Converse(request, child, &d, &result);
  RecordEnd(request, argv[0], status, d, &result);
  CloseAll(&d);
  return result;
}

// The failure text comes first, since the status 127 that may go with it is not the command's own.
// A run killed at its deadline reads "timed out, then signal 9", followed by the signal's name in
// brackets.
std::string DescribeEnd(const RunResult& result) {
  if (!result.failure.empty()) return result.failure;
  std::string text;
  if (result.timedOut) text = "timed out, then ";
  if (result.exited) return text + "exit " + std::to_string(result.exitStatus);
  if (result.signal != 0)
    return text + "signal " + std::to_string(result.signal) + " (" + strsignal(result.signal) + ")";
  return text + "unknown end";
}
