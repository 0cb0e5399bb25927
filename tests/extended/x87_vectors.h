// The x87's outcomes, committed, that every build's extended format is held
// to: rows of operands and results, and digests of longer seeded streams.
// x87_vectors.inc is written by make_x87_vectors on an x86 machine.
#pragma once

#include "tests/extended/extended_case.h"

struct VectorRow {
  ExtOperation operation;
  Pattern a;
  Pattern b;
  uint64_t word;
  Outcome x87;
};

// Per operation, over DigestCount cases drawn from DigestSeed: every
// outcome as SameOutcome compares it, and the results alone of the cases
// that raised no unmasked fault.
struct StreamDigest {
  uint64_t complete;
  uint64_t quiet;
};

namespace vectors {
using enum ExtOperation;
#include "tests/extended/x87_vectors.inc"
}  // namespace vectors
