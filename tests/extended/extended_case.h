// One operation of the extended format on given operands, and what it gave:
// the terms in which the x87 and a software format are held side by side.
//
// Everything here is plain integers, so that a case reads the same on every
// processor and byte order: an extended value is its sign-and-exponent word
// and its 64-bit significand (integer bit explicit), a double its 64 bits.
#pragma once

#include <cstdint>
#include <cstdio>

#include "extended/soft_status.h"

enum class ExtOperation : uint8_t {
  Add, Sub, Mul, Div, Neg,
  Less, Greater, GreaterEqual, Equal,
  FromInt32, FromDouble, StoreDouble, Trunc, Frac,
};
constexpr int ExtOperationCount = 14;

inline const char* OperationName(ExtOperation operation) {
  static const char* const names[ExtOperationCount] = {
      "add", "sub", "mul", "div", "neg", "less", "greater", "greater_equal", "equal",
      "from_int32", "from_double", "store_double", "trunc", "frac"};
  return names[static_cast<int>(operation)];
}

inline bool OperationFromName(const char* name, ExtOperation* operation) {
  for (int i = 0; i < ExtOperationCount; ++i) {
    const char* known = OperationName(static_cast<ExtOperation>(i));
    int k = 0;
    while (known[k] != 0 && known[k] == name[k]) ++k;
    if (known[k] == 0 && name[k] == 0) {
      *operation = static_cast<ExtOperation>(i);
      return true;
    }
  }
  return false;
}

inline bool IsBinary(ExtOperation operation) {
  return operation <= ExtOperation::Div ||
         (operation >= ExtOperation::Less && operation <= ExtOperation::Equal);
}
inline bool IsComparison(ExtOperation operation) {
  return operation >= ExtOperation::Less && operation <= ExtOperation::Equal;
}
// The operations whose operand is a word (an int32 or a double's bits)
// rather than an extended value.
inline bool TakesWord(ExtOperation operation) {
  return operation == ExtOperation::FromInt32 || operation == ExtOperation::FromDouble;
}

struct Pattern {
  uint16_t signAndExponent;
  uint64_t significand;
};

struct OperationCase {
  ExtOperation operation;
  Pattern a;      // the extended operand (the first of two)
  Pattern b;      // the second operand of the binary operations
  // FromInt32: the integer, as its 32 bits; FromDouble: the double's bits;
  // StoreDouble: the target's bits before the store.
  uint64_t word;
};

// The six x87 status flags, in their status-word positions.
enum : uint16_t {
  FlagInvalid = 0x01, FlagDenormal = 0x02, FlagZeroDivide = 0x04,
  FlagOverflow = 0x08, FlagUnderflow = 0x10, FlagPrecision = 0x20, SixFlags = 0x3F
};
// The fault left pending under the program's control word 0x1332, in the
// software format's own codes.
enum : uint32_t {
  PendingNone = SoftFaultNone, PendingInvalid = SoftFaultInvalid, PendingZeroDivide = SoftFaultZeroDivide,
  PendingOverflow = SoftFaultOverflow
};

struct Outcome {
  Pattern value;   // the result of an arithmetic step or conversion
  uint64_t word;   // comparisons: 0 or 1; StoreDouble: the target's bits after
  uint16_t flags;  // the six flags the step raised, from clear
  uint32_t pending;
};

// Under 0x1332 a raised invalid, zero-divide or overflow flag is a fault
// waiting for the next waiting instruction.
inline uint32_t PendingFromFlags(uint16_t flags) {
  if (flags & FlagInvalid) return PendingInvalid;
  if (flags & FlagZeroDivide) return PendingZeroDivide;
  if (flags & FlagOverflow) return PendingOverflow;
  return PendingNone;
}

// The result alone: the value of a step, the truth of a comparison, the
// target of a store.
inline bool SameResult(ExtOperation operation, const Outcome& x, const Outcome& y) {
  if (IsComparison(operation) || operation == ExtOperation::StoreDouble) return x.word == y.word;
  return x.value.signAndExponent == y.value.signAndExponent &&
         x.value.significand == y.value.significand;
}

// Flags and the pending fault always count.  The result counts only where
// no fault is pending, since the program stops before it could use it; the
// target of a store to double counts always, as a fault must leave it
// unchanged.
inline bool SameOutcome(ExtOperation operation, const Outcome& x, const Outcome& y) {
  if (x.flags != y.flags || x.pending != y.pending) return false;
  if (operation == ExtOperation::StoreDouble || x.pending == PendingNone)
    return SameResult(operation, x, y);
  return true;
}

// "add 3FFF:8000000000000000 4000:C000000000000000", the operands as a
// row of a report names them.
inline void DescribeCase(const OperationCase& c, char* out, size_t capacity) {
  const char* name = OperationName(c.operation);
  if (TakesWord(c.operation)) {
    std::snprintf(out, capacity, "%s %016llX", name, static_cast<unsigned long long>(c.word));
  } else if (IsBinary(c.operation)) {
    std::snprintf(out, capacity, "%s %04X:%016llX %04X:%016llX", name, c.a.signAndExponent,
                  static_cast<unsigned long long>(c.a.significand), c.b.signAndExponent,
                  static_cast<unsigned long long>(c.b.significand));
  } else if (c.operation == ExtOperation::StoreDouble) {
    std::snprintf(out, capacity, "%s %04X:%016llX into %016llX", name, c.a.signAndExponent,
                  static_cast<unsigned long long>(c.a.significand),
                  static_cast<unsigned long long>(c.word));
  } else {
    std::snprintf(out, capacity, "%s %04X:%016llX", name, c.a.signAndExponent,
                  static_cast<unsigned long long>(c.a.significand));
  }
}

inline void DescribeOutcome(ExtOperation operation, const Outcome& o, char* out, size_t capacity);

// "<case>: x87 <outcome>, <name> <outcome>": one line naming a difference.
inline void DescribeDifference(const OperationCase& c, const Outcome& x87, const char* name,
                               const Outcome& found, char* out, size_t capacity) {
  char operands[128];
  char expected[96];
  char seen[96];
  DescribeCase(c, operands, sizeof operands);
  DescribeOutcome(c.operation, x87, expected, sizeof expected);
  DescribeOutcome(c.operation, found, seen, sizeof seen);
  std::snprintf(out, capacity, "%s: x87 %s, %s %s", operands, expected, name, seen);
}

inline void DescribeOutcome(ExtOperation operation, const Outcome& o, char* out, size_t capacity) {
  if (IsComparison(operation) || operation == ExtOperation::StoreDouble) {
    std::snprintf(out, capacity, "%016llX flags %02X pending %08X",
                  static_cast<unsigned long long>(o.word), o.flags, o.pending);
  } else {
    std::snprintf(out, capacity, "%04X:%016llX flags %02X pending %08X", o.value.signAndExponent,
                  static_cast<unsigned long long>(o.value.significand), o.flags, o.pending);
  }
}
