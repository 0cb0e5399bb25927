// The software extended format against the x87, on a seeded stream of
// operands: COUNT cases of each operation named (all of them by default).
// Every case on which the two disagree is named with its operands and both
// outcomes; the exit status is 1 if there was one.
//
//   extended_differential COUNT [--seed N] [OPERATION...]
//
// A run is the same on every machine for the same seed; long runs spread
// over several processes with different seeds.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/extended/operand_draw.h"
#include "tests/extended/software_outcome.h"
#include "tests/extended/x87_reference.h"

namespace {

constexpr uint64_t DifferencesShown = 20;

uint64_t Compare(ExtOperation operation, uint64_t count, uint64_t seed) {
  SeededSource source = SourceFor(seed, operation);
  uint64_t differences = 0;
  for (uint64_t i = 0; i < count; ++i) {
    const OperationCase c = DrawCase(source, operation);
    const Outcome hardware = x87::Run(c);
    const Outcome soft = software::Run(c);
    if (SameOutcome(operation, hardware, soft)) continue;
    if (++differences <= DifferencesShown) {
      char line[384];
      DescribeDifference(c, hardware, "software", soft, line, sizeof line);
      std::printf("difference: %s\n", line);
    }
  }
  return differences;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s COUNT [--seed N] [OPERATION...]\n", argv[0]);
    return 2;
  }
  const uint64_t count = std::strtoull(argv[1], nullptr, 10);
  uint64_t seed = 1;
  bool chosen[ExtOperationCount] = {};
  bool any = false;
  for (int i = 2; i < argc; ++i) {
    ExtOperation operation;
    if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 0);
    } else if (OperationFromName(argv[i], &operation)) {
      chosen[static_cast<int>(operation)] = true;
      any = true;
    } else {
      std::fprintf(stderr, "unknown operation: %s\n", argv[i]);
      return 2;
    }
  }
  uint64_t total = 0;
  for (int i = 0; i < ExtOperationCount; ++i) {
    if (any && !chosen[i]) continue;
    const ExtOperation operation = static_cast<ExtOperation>(i);
    const auto start = std::chrono::steady_clock::now();
    const uint64_t differences = Compare(operation, count, seed);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    std::printf("%s: %llu cases from seed %llu, %llu differences, %.1f s\n", OperationName(operation),
                static_cast<unsigned long long>(count), static_cast<unsigned long long>(seed),
                static_cast<unsigned long long>(differences), seconds.count());
    std::fflush(stdout);
    total += differences;
  }
  return total == 0 ? 0 : 1;
}
