// Times the program against the floor in turn, in one run, and prints one
// Markdown table row.
//
//   stakecalc_bench_timing [--memory] --input FILE [--output null|pipe]
//       [--runs K] [--bets N] [--label TEXT] -- PROGRAM [ARG...] -- FLOOR [ARG...]
//
// Timing: each run is spawn to reap, input from FILE, output to /dev/null
// or to a pipe that this process drains.  The two commands alternate, and
// which goes first alternates too, so that drift of the machine (frequency,
// cache, page cache) hits both alike; one untimed run of each comes first.
// The row gives the medians, their ratio and the cost per bet, and the
// ratio of the median CPU times (user + system), which the load of other
// processes on the machine disturbs less.
//
// --memory: the peak resident set (VmHWM) of each command's own address
// space, read from /proc while the command is stopped at its exit under
// ptrace, and its anonymous part then (RssAnon: stack, data, heap; the rest
// is executable pages, whose count depends on what the page cache holds).
// getrusage's ru_maxrss would not do: the kernel folds the spawning
// process's own peak into the child's at exec.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Options {
  bool memory = false;
  std::string input;
  bool toPipe = false;
  int runs = 5;
  long long bets = 0;
  std::string label;
  std::vector<std::string> program;
  std::vector<std::string> floor;
};

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "stakecalc_bench_timing: %s\n", what.c_str());
  std::exit(1);
}

std::vector<char*> Argv(const std::vector<std::string>& words) {
  std::vector<char*> argv;
  for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);
  return argv;
}

double Now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void ExpectSuccess(const std::vector<std::string>& command, int status) {
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    Fail(command[0] + " did not end with exit status 0 (wait status " + std::to_string(status) +
         ")");
}

struct Timing {
  double wall;  // seconds, spawn to reap
  double cpu;   // seconds of the child, user + system
};

double Seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

Timing TimeOne(const Options& options, const std::vector<std::string>& command) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, options.input.c_str(), O_RDONLY, 0);
  int pipeEnds[2] = {-1, -1};
  if (options.toPipe) {
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) Fail("pipe");
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  }
  std::vector<char*> argv = Argv(command);
  static char sink[1 << 16];

  double start = Now();
  pid_t child;
  if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0)
    Fail("cannot run " + command[0]);
  if (options.toPipe) {
    close(pipeEnds[1]);
    for (;;) {
      ssize_t got = read(pipeEnds[0], sink, sizeof sink);
      if (got > 0) continue;
      if (got < 0 && errno == EINTR) continue;
      break;
    }
  }
  int status;
  rusage usage;
  while (wait4(child, &status, 0, &usage) < 0)
    if (errno != EINTR) Fail("wait4");
  double elapsed = Now() - start;

  if (options.toPipe) close(pipeEnds[0]);
  posix_spawn_file_actions_destroy(&actions);
  ExpectSuccess(command, status);
  return {elapsed, Seconds(usage.ru_utime) + Seconds(usage.ru_stime)};
}

struct Memory {
  long highWater = -1;  // KiB
  long anonymous = -1;  // KiB
};

Memory ReadMemory(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  Memory memory;
  std::string word;
  while (status >> word) {
    if (word == "VmHWM:") status >> memory.highWater;
    if (word == "RssAnon:") status >> memory.anonymous;
  }
  if (memory.highWater < 0 || memory.anonymous < 0)
    Fail("no VmHWM or RssAnon in /proc/" + std::to_string(pid) + "/status");
  return memory;
}

// Peak resident set of one run.
Memory MeasureOne(const Options& options, const std::vector<std::string>& command) {
  std::vector<char*> argv = Argv(command);
  pid_t child = fork();
  if (child < 0) Fail("fork");
  if (child == 0) {
    int in = open(options.input.c_str(), O_RDONLY);
    int out = open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0) _exit(126);
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status;
  if (waitpid(child, &status, 0) < 0 || !WIFSTOPPED(status)) Fail("no stop at exec");
  ptrace(PTRACE_SETOPTIONS, child, nullptr,
         reinterpret_cast<void*>(static_cast<long>(PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL)));
  ptrace(PTRACE_CONT, child, nullptr, nullptr);
  Memory memory;
  for (;;) {
    if (waitpid(child, &status, 0) < 0) Fail("waitpid");
    if (WIFEXITED(status) || WIFSIGNALED(status)) break;
    int signal = 0;
    if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8)))
      memory = ReadMemory(child);
    else
      signal = WSTOPSIG(status);
    ptrace(PTRACE_CONT, child, nullptr, reinterpret_cast<void*>(static_cast<long>(signal)));
  }
  ExpectSuccess(command, status);
  if (memory.highWater < 0) Fail("no exit stop for " + command[0]);
  return memory;
}

template <typename T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

Options Parse(int argc, char** argv) {
  Options options;
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    std::string flag = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Fail("missing value for " + flag);
      return argv[++i];
    };
    if (flag == "--memory") options.memory = true;
    else if (flag == "--input") options.input = value();
    else if (flag == "--output") options.toPipe = value() == "pipe";
    else if (flag == "--runs") options.runs = std::atoi(value().c_str());
    else if (flag == "--bets") options.bets = std::atoll(value().c_str());
    else if (flag == "--label") options.label = value();
    else Fail("unknown option " + flag);
  }
  std::vector<std::string>* target = &options.program;
  for (++i; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0 && target == &options.program) target = &options.floor;
    else target->push_back(argv[i]);
  }
  if (options.input.empty() || options.program.empty() || options.floor.empty() ||
      options.runs < 1)
    Fail("usage: [--memory] --input FILE [--output null|pipe] [--runs K] [--bets N] "
         "[--label TEXT] -- PROGRAM [ARG...] -- FLOOR [ARG...]");
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  Options options = Parse(argc, argv);

  if (options.memory) {
    std::vector<long> program, floor, programAnonymous, floorAnonymous;
    for (int r = 0; r < options.runs; ++r) {
      Memory m = MeasureOne(options, options.program);
      program.push_back(m.highWater);
      programAnonymous.push_back(m.anonymous);
      m = MeasureOne(options, options.floor);
      floor.push_back(m.highWater);
      floorAnonymous.push_back(m.anonymous);
    }
    long p = Median(program), f = Median(floor);
    long pa = Median(programAnonymous), fa = Median(floorAnonymous);
    std::printf("| %s | %ld KiB | %ld KiB | %.2f | %ld KiB | %ld KiB |\n", options.label.c_str(), p, f,
                static_cast<double>(p) / static_cast<double>(f), pa, fa);
    return 0;
  }

  TimeOne(options, options.program);
  TimeOne(options, options.floor);
  std::vector<double> program, floor, programCpu, floorCpu;
  auto record = [&](const std::vector<std::string>& command, std::vector<double>* wall,
                    std::vector<double>* cpu) {
    Timing t = TimeOne(options, command);
    wall->push_back(t.wall);
    cpu->push_back(t.cpu);
  };
  for (int r = 0; r < options.runs; ++r) {
    if (r % 2 == 0) {
      record(options.program, &program, &programCpu);
      record(options.floor, &floor, &floorCpu);
    } else {
      record(options.floor, &floor, &floorCpu);
      record(options.program, &program, &programCpu);
    }
  }
  double p = Median(program), f = Median(floor);
  double cpuRatio = Median(programCpu) / Median(floorCpu);
  std::printf("| %s | %s | %d | %.3f ms | %.3f ms | %.3f |", options.label.c_str(),
              options.toPipe ? "pipe" : "/dev/null", options.runs, p * 1e3, f * 1e3, p / f);
  if (options.bets > 0) {
    double perBet = 1e9 / static_cast<double>(options.bets);
    std::printf(" %.0f ns | %.0f ns |", p * perBet, (p - f) * perBet);
  } else {
    std::printf(" – | – |");
  }
  std::printf(" %.3f |\n", cpuRatio);
  return 0;
}
