// A digest of a stream of outcomes: what SameOutcome compares, folded word
// by word (FNV-1a on 64-bit words), so that a long stream of x87 outcomes
// can be committed as one number per operation.
#pragma once

#include "tests/extended/extended_case.h"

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
