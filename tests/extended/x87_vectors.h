// The x87's outcomes, committed, that every build's extended format is held
// to: rows of operands and results, and digests of longer seeded streams.
// x87_vectors.inc is written by make_x87_vectors on an x86 machine.
#pragma once

#include "tests/extended/extended_case.h"
#include "tests/extended/outcome_digest.h"

struct VectorRow {
  ExtOperation operation;
  Pattern a;
  Pattern b;
  uint64_t word;
  Outcome x87;
};

namespace vectors {
using enum ExtOperation;
#include "tests/extended/x87_vectors.inc"
}  // namespace vectors
