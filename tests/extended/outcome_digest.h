// A digest of a stream of outcomes: what SameOutcome compares, folded word
// by word (FNV-1a on 64-bit words), so that a long stream of x87 outcomes
// can be committed as one number per operation.
#pragma once

#include "tests/extended/extended_case.h"
#include "tests/extended/operand_draw.h"

struct OutcomeDigest {
  uint64_t state = 0xCBF29CE484222325ull;

  void Fold(uint64_t word) {
    state ^= word;
    state *= 0x100000001B3ull;
  }

  // Everything the comparison of two outcomes looks at.
  void Add(ExtOperation operation, const Outcome& o) {
    Fold(o.flags);
    Fold(o.pending);
    if (operation == ExtOperation::StoreDouble) {
      Fold(o.word);
    } else if (o.pending == PendingNone) {
      AddValue(operation, o);
    }
  }

  // The result alone, for a step that raised no unmasked fault.
  void AddValue(ExtOperation operation, const Outcome& o) {
    if (IsComparison(operation) || operation == ExtOperation::StoreDouble) {
      Fold(o.word);
    } else {
      Fold(o.value.signAndExponent);
      Fold(o.value.significand);
    }
  }
};

// Per operation, over a seeded stream of cases: every outcome as
// SameOutcome compares it, and the results alone of the cases that raised
// no unmasked fault.
struct StreamDigest {
  uint64_t complete;
  uint64_t quiet;
};

// The digests of `count` cases of `operation` drawn from `seed`: `run`
// gives each case's whole outcome, `quiet` its result where `run` found no
// fault.
template <typename Run, typename Quiet>
StreamDigest DigestStream(ExtOperation operation, uint64_t seed, uint64_t count, Run run, Quiet quiet) {
  SeededSource source = SourceFor(seed, operation);
  OutcomeDigest complete;
  OutcomeDigest results;
  for (uint64_t k = 0; k < count; ++k) {
    const OperationCase c = DrawCase(source, operation);
    const Outcome o = run(c);
    complete.Add(operation, o);
    if (o.pending == PendingNone) results.AddValue(operation, quiet(c, o));
  }
  return StreamDigest{complete.state, results.state};
}
