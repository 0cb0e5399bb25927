// What a call level around a system call costs: one 16-byte write() to
// /dev/null a loop, with levels of calls around it, beside the same write()
// after a chain of levels that has returned before it.  Rounds of each
// shape interleaved, medians printed as Markdown table rows.
//
//   stakecalc_call_depth_bench [CALLS]     (default 1,000,000 a round)
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

int NullDevice;
const char Line[16] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', '\r', '\n'};

[[gnu::always_inline]] inline long WriteLine() { return write(NullDevice, Line, sizeof Line); }

// D levels of calls, the innermost making the write: with write() itself,
// D + 1 returns come back across the system call.  The fence after each
// call, a compiler barrier that emits nothing, keeps it from becoming a jump
// and the levels from being folded away.
template <int D>
[[gnu::noinline]] long Around() {
  if constexpr (D == 1) {
    return WriteLine();
  } else {
    const long written = Around<D - 1>();
    std::atomic_signal_fence(std::memory_order_seq_cst);
    return written;
  }
}

// D levels that return before anything is written.
template <int D>
[[gnu::noinline]] long Before() {
  if constexpr (D == 1) {
    std::atomic_signal_fence(std::memory_order_seq_cst);
    return 0;
  } else {
    const long none = Before<D - 1>();
    std::atomic_signal_fence(std::memory_order_seq_cst);
    return none;
  }
}

double Now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// Nanoseconds a call of `shape`, over `calls` calls.
template <long (*Shape)()>
double Round(long calls) {
  const double start = Now();
  long written = 0;
  for (long i = 0; i < calls; ++i) written += Shape();
  if (written < 0) std::fputs("a write failed\n", stderr);
  return (Now() - start) / static_cast<double>(calls);
}

template <int D>
[[gnu::always_inline]] inline long WriteAfter() {
  return Before<D>() + WriteLine();
}

struct Shape {
  const char* name;
  double (*round)(long calls);
};

// Named by the returns that come back across the system call: write()'s
// own, and one for each level around it.
const Shape Shapes[] = {
    {"1 (the loop calls write())", Round<WriteLine>},
    {"2", Round<Around<1>>},
    {"3", Round<Around<2>>},
    {"4", Round<Around<3>>},
    {"8", Round<Around<7>>},
    {"1, after 1 level called and returned", Round<WriteAfter<1>>},
    {"1, after 7 levels called and returned", Round<WriteAfter<7>>},
};
constexpr int ShapeCount = sizeof Shapes / sizeof Shapes[0];
constexpr int Rounds = 15;

}  // namespace

int main(int argc, char** argv) {
  const long calls = argc > 1 ? std::atol(argv[1]) : 1000000;
  NullDevice = open("/dev/null", O_WRONLY);
  if (NullDevice < 0 || calls <= 0) return 2;
  double times[ShapeCount][Rounds];
  for (int round = 0; round < Rounds; ++round)
    for (int s = 0; s < ShapeCount; ++s) times[s][round] = Shapes[s].round(calls);
  for (int s = 0; s < ShapeCount; ++s) {
    std::sort(times[s], times[s] + Rounds);
    std::printf("| %s | %.1f ns |\n", Shapes[s].name, times[s][Rounds / 2]);
  }
  return 0;
}
