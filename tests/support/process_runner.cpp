/*
 * Runs a command as a child process with a chosen kind of standard input and output, and gathers
 * its output, its errors and the way it ended. The parent first opens the descriptors the request
 * needs, then forks; the child moves its ends onto 0 to 2 and executes the command. The parent
 * then loops over poll, feeding input and draining both streams so that neither side blocks the
 * other, until the child is reaped and the streams have ended or a time limit passes. A separate
 * close-on-exec pipe carries the error number of a child that could not start the command.
 */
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
  // The pointers lead into the strings of words, which must not change from here until the exec.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  // A write to a child that has gone must fail here, not kill the test.
  signal(SIGPIPE, SIG_IGN);

  // One pseudo-terminal serves both directions, so input and output may share its master.
  bool terminal = request.inputFrom == InputFrom::Terminal || request.outputTo == OutputTo::Terminal;
  int master = -1, slave = -1;
  int inputRead = -1, inputWrite = -1;    // pipe input
  int inputFile = -1;                     // file input
  int outputRead = -1, outputWrite = -1;  // pipe output
  int outputFile = -1;                    // file output
  int full = -1;                          // /dev/full
  int goneWrite = -1;                     // pipe without reader
  int errorPipe[2] = {-1, -1};
  int statusPipe[2] = {-1, -1};
  auto closeAll = [&] {
    for (int* d : {&master, &slave, &inputRead, &inputWrite, &inputFile, &outputRead, &outputWrite,
                   &outputFile, &full, &goneWrite, &errorPipe[0], &errorPipe[1], &statusPipe[0],
                   &statusPipe[1]})
      CloseIfOpen(d);
  };
  auto fail = [&](const char* what) {
    // The message is built before closeAll, whose close calls may change errno.
    result.failure = std::string(what) + ": " + strerror(errno);
    closeAll();
    return result;
  };

  if (pipe2(errorPipe, O_CLOEXEC) != 0 || pipe2(statusPipe, O_CLOEXEC) != 0) return fail("pipe");
  if (terminal) {
    struct winsize size = {24, 80, 0, 0};
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return fail("openpty");
    // openpty has no close-on-exec option, so the flag is set afterwards; otherwise the command
    // would inherit both ends as extra descriptors.
    fcntl(master, F_SETFD, FD_CLOEXEC);
    fcntl(slave, F_SETFD, FD_CLOEXEC);
    struct termios mode;
    if (tcgetattr(slave, &mode) != 0) return fail("tcgetattr");
    mode.c_lflag |= ICANON;
    // Without echo the typed input does not show up in the captured output, and without output
    // processing a line feed is not turned into CR LF.
    mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOE | ECHOK | ECHONL | ECHOCTL | ECHOKE);
    mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    if (tcsetattr(slave, TCSANOW, &mode) != 0) return fail("tcsetattr");
  }
  switch (request.inputFrom) {
    case InputFrom::Pipe: {
      int ends[2];
      if (pipe2(ends, O_CLOEXEC) != 0) return fail("pipe");
      inputRead = ends[0];
      inputWrite = ends[1];
      break;
    }
    case InputFrom::File:
      inputFile = TemporaryFile();
      // The child shares the file's position, so it is set back to the start after writing.
      if (inputFile < 0 || !WriteAll(inputFile, request.input) || lseek(inputFile, 0, SEEK_SET) != 0)
        return fail("input file");
      break;
    case InputFrom::Terminal:
    case InputFrom::Closed:
      break;
  }
  switch (request.outputTo) {
    case OutputTo::Pipe: {
      int ends[2];
      if (pipe2(ends, O_CLOEXEC) != 0) return fail("pipe");
      outputRead = ends[0];
      outputWrite = ends[1];
      break;
    }
    case OutputTo::File:
      outputFile = TemporaryFile();
      if (outputFile < 0) return fail("output file");
      break;
    case OutputTo::DevFull:
      full = open("/dev/full", O_WRONLY | O_CLOEXEC);
      if (full < 0) return fail("/dev/full");
      break;
    case OutputTo::GonePipe: {
      int ends[2];
      if (pipe2(ends, O_CLOEXEC) != 0) return fail("pipe");
      // With no reader left, the child's writes raise SIGPIPE, or fail with EPIPE if it ignores
      // that signal.
      close(ends[0]);
      goneWrite = ends[1];
      break;
    }
    case OutputTo::Terminal:
    case OutputTo::Closed:
      break;
  }

  pid_t child = fork();
  if (child < 0) return fail("fork");
  if (child == 0) {
    // The signal mask and ignored signals survive an exec, so both are reset; otherwise the
    // command would inherit the ignored SIGPIPE set above.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int s = 1; s < NSIG; ++s) signal(s, SIG_DFL);
    if (terminal) {
      // Only a session leader can take a controlling terminal, hence setsid first.
      if (setsid() < 0 || ioctl(slave, TIOCSCTTY, 0) != 0) ChildFails(statusPipe[1]);
    }
    // Descriptors 0..2 are placed from fresh copies above them, so that no
    // placement overwrites a descriptor another one still needs.
    int in = -1, out = -1;
    switch (request.inputFrom) {
      case InputFrom::Pipe: in = inputRead; break;
      case InputFrom::File: in = inputFile; break;
      case InputFrom::Terminal: in = slave; break;
      case InputFrom::Closed: break;
    }
    switch (request.outputTo) {
      case OutputTo::Pipe: out = outputWrite; break;
      case OutputTo::File: out = outputFile; break;
      case OutputTo::Terminal: out = slave; break;
      case OutputTo::DevFull: out = full; break;
      case OutputTo::GonePipe: out = goneWrite; break;
      case OutputTo::Closed: break;
    }
    // The copies are numbered from 3 up and close on exec, so the command keeps just what is
    // placed on 0 to 2.
    int inCopy = in >= 0 ? fcntl(in, F_DUPFD_CLOEXEC, 3) : -1;
    int outCopy = out >= 0 ? fcntl(out, F_DUPFD_CLOEXEC, 3) : -1;
    int errCopy = fcntl(errorPipe[1], F_DUPFD_CLOEXEC, 3);
    if ((in >= 0 && inCopy < 0) || (out >= 0 && outCopy < 0) || errCopy < 0) ChildFails(statusPipe[1]);
    if (inCopy >= 0) Place(inCopy, 0, statusPipe[1]); else close(0);
    if (outCopy >= 0) Place(outCopy, 1, statusPipe[1]); else close(1);
    Place(errCopy, 2, statusPipe[1]);
    if (request.locale != nullptr) {
      // LC_ALL overrides the other locale variables; a null locale leaves the environment as
      // inherited.
      setenv("LC_ALL", request.locale, 1);
      unsetenv("LC_CTYPE");
      unsetenv("LANG");
    }
    // Returns only on failure, whose errno then goes through the status pipe.
    execvp(argv[0], argv.data());
    ChildFails(statusPipe[1]);
  }

  // Parent: keep only our own ends.
  CloseIfOpen(&slave);
  // A write end kept open here would hide the end of the output, and the status pipe's would make
  // the read after the loop wait for good. Closing the input's read end lets a write to a finished
  // child fail.
  CloseIfOpen(&inputRead);
  CloseIfOpen(&inputFile);
  CloseIfOpen(&outputWrite);
  CloseIfOpen(&full);
  CloseIfOpen(&goneWrite);
  CloseIfOpen(&errorPipe[1]);
  CloseIfOpen(&statusPipe[1]);

  int typed = request.inputFrom == InputFrom::Pipe ? inputWrite
              : request.inputFrom == InputFrom::Terminal ? master
                                                         : -1;
  int captured = request.outputTo == OutputTo::Pipe ? outputRead
                 : request.outputTo == OutputTo::Terminal ? master
                                                          : -1;
  int errors = errorPipe[0];
  size_t sent = 0;
  if (typed >= 0) SetNonBlocking(typed);
  if (captured >= 0) SetNonBlocking(captured);
  SetNonBlocking(errors);
  // With nothing to send, the pipe is closed at once so that the child reads end of file. A
  // terminal gets no such signal: its input must itself hold the end-of-file character if the
  // child waits for one.
  if (typed == inputWrite && request.input.empty()) CloseIfOpen(&inputWrite), typed = -1;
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
        // A process the child left behind may hold the output open, so the wait for its end is
        // limited to two seconds.
        drainUntil = Now() + 2.0;
      }
    }
    if (reaped && captured < 0 && errors < 0) break;
    double now = Now();
    if (reaped && now > drainUntil) break;
    if (!reaped && now > deadline) {
      // After the kill the blocking wait collects the status, and output already written gets half
      // a second more to be drained.
      kill(child, SIGKILL);
      result.timedOut = true;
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
    // When one master both takes input and gives output, it is a single entry watched for both
    // events.
    if (typing && typed == captured && readIndex >= 0) watched[readIndex].events |= POLLOUT;
    // The limit in milliseconds also bounds how late the child's end or the deadline is noticed,
    // since neither wakes poll by itself.
    int wait = captured < 0 && errors < 0 ? 2 : 50;  // only the child's end still to come
    poll(watched, static_cast<nfds_t>(count), wait);
    if (readIndex >= 0 && (watched[readIndex].revents & (POLLIN | POLLHUP | POLLERR))) {
      if (!Drain(captured, &result.output)) {
        // Input went through the same descriptor, which is now closed, so typing has to stop as
        // well.
        if (captured == master) typing = false;
        CloseIfOpen(captured == master ? &master : &outputRead);
        captured = -1;
      }
    }
    if (errorIndex >= 0 && (watched[errorIndex].revents & (POLLIN | POLLHUP | POLLERR))) {
      if (!Drain(errors, &result.errors)) CloseIfOpen(&errorPipe[0]), errors = -1;
    }
    bool canType = typing && ((typeIndex >= 0 && (watched[typeIndex].revents & (POLLOUT | POLLERR | POLLHUP))) ||
                              (typed == master && readIndex >= 0 && (watched[readIndex].revents & POLLOUT)));
    if (canType) {
      ssize_t put = write(typed, request.input.data() + sent, request.input.size() - sent);
      if (put > 0) sent += static_cast<size_t>(put);
      // A full pipe or an interrupted write is tried again on a later round. Another error, such
      // as EPIPE from a child that stopped reading, ends the typing without counting as a failed
      // run. Closing the pipe gives the child its end of file.
      if ((put < 0 && errno != EAGAIN && errno != EINTR) || sent == request.input.size()) {
        typing = false;
        if (typed == inputWrite) CloseIfOpen(&inputWrite);
      }
    }
  }
  if (!reaped) waitpid(child, &status, 0);

  int childError = 0;
  // A successful exec closed the pipe's last write end, so the read then returns 0 and no failure
  // is noted.
  if (read(statusPipe[0], &childError, sizeof childError) == sizeof childError)
    result.failure = std::string("cannot run ") + argv[0] + ": " + strerror(childError);
  if (request.outputTo == OutputTo::File) result.output = ReadWholeFile(outputFile);
  // A command that could not be run also lands here, with status 127 beside the failure text.
  if (WIFEXITED(status)) {
    result.exited = true;
    result.exitStatus = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
  closeAll();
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
