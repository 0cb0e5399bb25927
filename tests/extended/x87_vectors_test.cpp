// The extended format of this build held to the x87's own outcomes,
// committed in x87_vectors.inc: the software format on every row and on the
// digests of the seeded streams (result bits, the six flags, the pending
// fault), and the Ext* operations the conversions use on every row and
// stream case that raises no unmasked fault (the result bits: a fault would
// stop the program before its value is used).
//
// Operands and results are integers throughout, so the suite reads the same
// on a big-endian processor.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "extended/extended.h"
#include "tests/extended/operand_draw.h"
#include "tests/extended/outcome_digest.h"
#include "tests/extended/software_outcome.h"
#include "tests/extended/x87_vectors.h"

namespace {

using vectors::DigestCount;
using vectors::DigestSeed;
using vectors::X87Digests;
using vectors::X87Vectors;

constexpr int DifferencesShown = 20;

// Any pattern as the build's value: ExtFromPattern takes normal ones only.
Extended ValueOf(Pattern p) {
#if defined(STAKECALC_EXTENDED_SOFTWARE)
  return Extended{p.significand, p.signAndExponent};
#else
  // The x87's register layout, little-endian: significand, then sign and exponent.
  const ExtendedBits bits{p.significand, p.signAndExponent};
  Extended x = 0;
  std::memcpy(&x, &bits.significand, sizeof bits.significand);
  std::memcpy(reinterpret_cast<unsigned char*>(&x) + sizeof bits.significand, &bits.signAndExponent,
              sizeof bits.signAndExponent);
  return x;
#endif
}

Pattern PatternOf(Extended x) {
  const ExtendedBits bits = ExtBits(x);
  return Pattern{bits.signAndExponent, bits.significand};
}

// The case through the build's Ext* operations: its value or truth alone.
Outcome RunBuild(const OperationCase& c) {
  const Extended a = ValueOf(c.a);
  const Extended b = ValueOf(c.b);
  Outcome o{Pattern{0, 0}, c.word, 0, 0};
  switch (c.operation) {
    case ExtOperation::Add: o.value = PatternOf(ExtAdd(a, b)); break;
    case ExtOperation::Sub: o.value = PatternOf(ExtSub(a, b)); break;
    case ExtOperation::Mul: o.value = PatternOf(ExtMul(a, b)); break;
    case ExtOperation::Div: o.value = PatternOf(ExtDiv(a, b)); break;
    case ExtOperation::Neg: o.value = PatternOf(ExtNeg(a)); break;
    case ExtOperation::Less: o.word = ExtLess(a, b); break;
    case ExtOperation::Greater: o.word = ExtGreater(a, b); break;
    case ExtOperation::GreaterEqual: o.word = ExtGreaterEqual(a, b); break;
    case ExtOperation::Equal: o.word = ExtEqual(a, b); break;
    case ExtOperation::FromInt32:
      o.value = PatternOf(ExtFromInt(static_cast<int32_t>(static_cast<uint32_t>(c.word))));
      break;
    case ExtOperation::FromDouble: o.value = PatternOf(ExtFromDouble(std::bit_cast<double>(c.word))); break;
    case ExtOperation::StoreDouble: {
      double target = std::bit_cast<double>(c.word);
      ExtStoreDouble(&target, a);
      o.word = std::bit_cast<uint64_t>(target);
      break;
    }
    case ExtOperation::Trunc: o.value = PatternOf(ExtTrunc(a)); break;
    case ExtOperation::Frac: o.value = PatternOf(ExtFrac(a)); break;
  }
  return o;
}

OperationCase CaseOf(const VectorRow& row) { return OperationCase{row.operation, row.a, row.b, row.word}; }

// Collects the differences of a run and reports the first few by name.
struct Differences {
  int count = 0;
  void Add(const OperationCase& c, const Outcome& expected, const Outcome& found) {
    if (++count > DifferencesShown) return;
    char line[384];
    DescribeDifference(c, expected, "here", found, line, sizeof line);
    ADD_FAILURE() << line;
  }
};

TEST(ExtendedFormat, SoftwareGivesTheX87OutcomeOfEveryRow) {
  Differences differences;
  for (const VectorRow& row : X87Vectors) {
    const OperationCase c = CaseOf(row);
    const Outcome soft = software::Run(c);
    if (!SameOutcome(c.operation, row.x87, soft)) differences.Add(c, row.x87, soft);
  }
  EXPECT_EQ(differences.count, 0) << "rows on which the software format differs from the x87";
}

TEST(ExtendedFormat, BuildOperationsGiveTheX87ResultOfEveryRowWithoutFault) {
  Differences differences;
  int checked = 0;
  for (const VectorRow& row : X87Vectors) {
    const OperationCase c = CaseOf(row);
    // A fault would be delivered here and stop the suite: only the rows on
    // which neither the x87 nor the software format faults.
    if (row.x87.pending != PendingNone || software::Run(c).pending != PendingNone) continue;
    const Outcome here = RunBuild(c);
    ++checked;
    if (!SameResult(c.operation, row.x87, here)) differences.Add(c, row.x87, here);
  }
  EXPECT_EQ(differences.count, 0) << "rows on which the build's Ext* operations differ from the x87";
  EXPECT_GT(checked, static_cast<int>(std::size(X87Vectors)) / 2);
}

// The streams are drawn here as on the x87: a mismatch with every row
// passing means either a difference beyond the rows or operand draws changed
// since x87_vectors.inc was written (make_x87_vectors writes it again).
TEST(ExtendedFormat, SoftwareAndBuildOperationsGiveTheX87DigestOfEachSeededStream) {
  for (int i = 0; i < ExtOperationCount; ++i) {
    const ExtOperation operation = static_cast<ExtOperation>(i);
    // The build's operations only where the software format raised no
    // fault: one would be delivered here.
    const StreamDigest digest = DigestStream(
        operation, DigestSeed, DigestCount, [](const OperationCase& c) { return software::Run(c); },
        [](const OperationCase& c, const Outcome&) { return RunBuild(c); });
    EXPECT_EQ(digest.complete, X87Digests[i].complete) << "software format, " << OperationName(operation);
    EXPECT_EQ(digest.quiet, X87Digests[i].quiet) << "Ext* operations, " << OperationName(operation);
  }
}

}  // namespace
