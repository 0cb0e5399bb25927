// Operands for the extended format's hard cases, drawn from any source of
// 64-bit words: a seeded generator for the long runs and the committed
// vectors, the fuzzer's bytes for the fuzz harness.
//
// Each draw is a statement of its own: the order in which a compiler
// evaluates the arguments of a call differs between compilers and targets,
// and a seeded run must draw the same operands everywhere.
//
// Mostly the encodings the program can meet: every value it holds comes
// from an integer, a double, a normal constant or an arithmetic step, so the
// integer bit is set exactly when the exponent is not zero.  One case in 64
// has that bit flipped in its first operand, as many binary ones in their
// second: unnormals, pseudo-denormals, pseudo-infinities and pseudo-NaNs,
// which FormatReal's fuzz harness feeds and the x87 refuses (or, for a
// pseudo-denormal, takes) in its own way.
#pragma once

#include <cstdint>

#include "tests/extended/extended_case.h"

// SplitMix64: a whole state in one word, the same stream on every target.
struct SeededSource {
  uint64_t state;
  uint64_t Next() {
    state += 0x9E3779B97F4A7C15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
};

// The stream of one operation under one seed.
inline SeededSource SourceFor(uint64_t seed, ExtOperation operation) {
  SeededSource mixer{seed ^ (static_cast<uint64_t>(operation) + 1) << 56};
  const uint64_t start = mixer.Next();
  return SeededSource{start};
}

namespace draw {

constexpr uint16_t Bias = 16383;
constexpr uint16_t MaxExponent = 0x7FFE;

inline Pattern Canonical(uint16_t signAndExponent, uint64_t significand) {
  const uint64_t integerBit = 1ull << 63;
  if ((signAndExponent & 0x7FFF) == 0) return Pattern{signAndExponent, significand & ~integerBit};
  return Pattern{signAndExponent, significand | integerBit};
}

inline uint16_t ClampExponent(int32_t exponent) {
  if (exponent < 0) return 0;
  if (exponent > MaxExponent) return MaxExponent;
  return static_cast<uint16_t>(exponent);
}

template <typename Source>
uint64_t Below(Source& source, uint64_t bound) {
  const uint64_t word = source.Next();
  return word % bound;
}

template <typename Source>
uint16_t Sign(Source& source) {
  const uint64_t word = source.Next();
  return static_cast<uint16_t>(word & 0x8000);
}

// The low `count` bits of a significand rounded away at some precision:
// nothing, exactly half, just below or above half, all ones, or anything.
template <typename Source>
uint64_t RoundingTail(Source& source, int count) {
  if (count <= 0) return 0;
  if (count >= 64) return source.Next();
  const uint64_t mask = (1ull << count) - 1;
  const uint64_t half = 1ull << (count - 1);
  const uint64_t which = Below(source, 7);
  switch (which) {
    case 0: return 0;
    case 1: return half;
    case 2: return half - 1;
    case 3: return half + 1;
    case 4: return mask;
    case 5: return 1;
    default: {
      const uint64_t any = source.Next();
      return any & mask;
    }
  }
}

// A significand of one to three bits below the integer bit: such factors
// make exact products and quotients, and ties at the denormal precision.
template <typename Source>
uint64_t Sparse(Source& source) {
  const uint64_t first = Below(source, 64);
  const uint64_t second = Below(source, 64);
  const uint64_t third = Below(source, 3);
  uint64_t significand = (1ull << 63) | (1ull << first);
  if (third != 0) significand |= 1ull << second;
  return significand;
}

// The significand of a value near a power of two.
template <typename Source>
uint64_t NearPowerOfTwo(Source& source) {
  const uint64_t offset = Below(source, 8);
  const uint64_t side = Below(source, 2);
  return side == 0 ? (1ull << 63) + offset : ~0ull - offset;
}

// Special values and the ends of the format.
template <typename Source>
Pattern Special(Source& source) {
  const uint16_t sign = Sign(source);
  const uint64_t which = Below(source, 12);
  const uint64_t payload = source.Next();
  switch (which) {
    case 0: return Pattern{sign, 0};                                         // zero
    case 1: return Pattern{static_cast<uint16_t>(sign | 0x7FFF), 1ull << 63};  // infinity
    case 2: return Pattern{0xFFFF, 0xC000000000000000ull};                    // the default NaN
    case 3: return Pattern{static_cast<uint16_t>(sign | 0x7FFF), 0xC000000000000000ull | (payload >> 2)};
    case 4: return Pattern{static_cast<uint16_t>(sign | 0x7FFF), (1ull << 63) | (payload >> 2) | 1};
    case 5: return Pattern{static_cast<uint16_t>(sign | MaxExponent), ~0ull};  // the largest
    case 6: return Pattern{static_cast<uint16_t>(sign | 1), 1ull << 63};       // the smallest normal
    case 7: return Pattern{sign, 1};                                         // the smallest denormal
    case 8: return Pattern{sign, ~0ull >> 1};                                // the largest denormal
    case 9: return Pattern{static_cast<uint16_t>(sign | Bias), 1ull << 63};    // one
    case 10: return Pattern{static_cast<uint16_t>(sign | (Bias - 1)), 1ull << 63};  // one half
    default: return Canonical(static_cast<uint16_t>(sign | (Bias + 63)), ~0ull);     // 2^64 - 1
  }
}

// Values about the double's range: its overflow, its smallest normal, its
// denormals and below, with the bits a store to double drops set to the
// patterns that decide its rounding.
template <typename Source>
Pattern NearDoubleRange(Source& source) {
  const uint16_t sign = Sign(source);
  const uint64_t where = Below(source, 4);
  const uint64_t delta = Below(source, 7);
  const uint64_t deep = Below(source, 58);
  int32_t power;  // unbiased exponent
  switch (where) {
    case 0: power = 1023 + static_cast<int32_t>(delta) - 3; break;    // the largest doubles
    case 1: power = -1022 + static_cast<int32_t>(delta) - 3; break;   // the smallest normal
    case 2: power = -1022 - static_cast<int32_t>(deep); break;        // denormal doubles and below
    default: power = -1074 + static_cast<int32_t>(delta) - 3; break;  // the smallest denormal
  }
  // Bits of the 64-bit significand that a double keeps at this exponent.
  int32_t kept = 53;
  if (power < -1022) kept = 53 - (-1022 - power);
  const uint64_t top = Below(source, 3);
  const uint64_t high = source.Next();
  uint64_t significand = top == 0 ? ~0ull : high;  // all ones: the rounding carries
  const int dropped = 64 - (kept < 0 ? 0 : kept);
  if (dropped >= 64) {
    significand = high;
  } else {
    const uint64_t tail = RoundingTail(source, dropped);
    significand = (significand & ~((1ull << dropped) - 1)) | tail;
  }
  return Canonical(static_cast<uint16_t>(sign | ClampExponent(Bias + power)), significand);
}

// Integers and fractions of up to 65 bits: what trunc and frac cut.
template <typename Source>
Pattern AboutIntegers(Source& source) {
  const uint16_t sign = Sign(source);
  const uint64_t power = Below(source, 70);  // 2^-3 .. 2^66
  const int32_t exponent = static_cast<int32_t>(power) - 3;
  const uint64_t high = source.Next();
  const int fractionBits = exponent >= 63 ? 0 : (exponent < 0 ? 64 : 63 - exponent);
  uint64_t significand = high;
  if (fractionBits > 0 && fractionBits < 64) {
    const uint64_t tail = RoundingTail(source, fractionBits);
    significand = (high & ~((1ull << fractionBits) - 1)) | tail;
  }
  return Canonical(static_cast<uint16_t>(sign | (Bias + exponent)), significand);
}

// Any extended value the program can hold, weighted towards the hard cases.
template <typename Source>
Pattern Extended(Source& source) {
  const uint64_t kind = Below(source, 9);
  const uint16_t sign = Sign(source);
  switch (kind) {
    case 0:
    case 1: {  // any pattern over the whole exponent range
      const uint64_t exponent = Below(source, 0x8000);
      const uint64_t significand = source.Next();
      return Canonical(static_cast<uint16_t>(sign | exponent), significand);
    }
    case 2: return Special(source);
    case 3: {
      const uint64_t exponent = Below(source, 0x7FFF);
      const uint64_t significand = NearPowerOfTwo(source);
      return Canonical(static_cast<uint16_t>(sign | exponent), significand);
    }
    case 4: return NearDoubleRange(source);
    case 5: return AboutIntegers(source);
    case 6: {  // the extended denormals and the smallest normals
      const uint64_t exponent = Below(source, 70);
      const uint64_t sparse = Below(source, 2);
      const uint64_t shift = Below(source, 64);
      const uint64_t any = source.Next();
      const uint64_t significand = sparse == 0 ? Sparse(source) >> shift : any;
      return Canonical(static_cast<uint16_t>(sign | exponent), significand);
    }
    case 7: {  // exact factors about one
      const uint64_t offset = Below(source, 201);
      const uint64_t significand = Sparse(source);
      return Canonical(static_cast<uint16_t>(sign | (Bias + offset - 100)), significand);
    }
    default: {  // near the overflow of the format
      const uint64_t below = Below(source, 70);
      const uint64_t ones = Below(source, 2);
      const uint64_t significand = ones == 0 ? ~0ull - Below(source, 4) : source.Next();
      return Canonical(static_cast<uint16_t>(sign | (MaxExponent - below)), significand);
    }
  }
}

// The exponent of a second operand that puts the result of `operation` at
// the overflow threshold or in the denormal range.
template <typename Source>
int32_t TargetedExponent(Source& source, ExtOperation operation, int32_t first) {
  const uint64_t high = Below(source, 2);
  const uint64_t near = Below(source, 6);
  const uint64_t deep = Below(source, 72);
  const int32_t top = 0x7FFF;
  if (operation == ExtOperation::Div) {
    // quotient exponent about first - second + bias
    return high ? first + Bias - top + static_cast<int32_t>(near) - 3
                : first + Bias + static_cast<int32_t>(deep) - 2;
  }
  // product exponent about first + second - bias
  return high ? top + Bias - first + static_cast<int32_t>(near) - 3
              : Bias - first - static_cast<int32_t>(deep) + 2;
}

// A second operand, often tied to the first: equal, opposite, a few units
// apart, a set distance below it (the alignment and sticky bits of an
// addition, exact ties), or placed to make the result overflow or denormal.
template <typename Source>
Pattern Partner(Source& source, ExtOperation operation, Pattern first) {
  const uint64_t kind = Below(source, 7);
  const uint16_t sign = Sign(source);
  const int32_t exponent = first.signAndExponent & 0x7FFF;
  switch (kind) {
    case 0:
    case 1: return Extended(source);
    case 2: {  // equal or opposite
      const uint64_t opposite = Below(source, 2);
      return Pattern{static_cast<uint16_t>(first.signAndExponent ^ (opposite << 15)), first.significand};
    }
    case 3: {  // a few units in the last place apart, at a distance in exponent
      const uint64_t distance = Below(source, 3);
      const uint64_t units = Below(source, 9);
      const int32_t shifted = distance == 0 ? exponent : exponent + static_cast<int32_t>(distance) * 2 - 3;
      return Canonical(static_cast<uint16_t>(sign | ClampExponent(shifted)),
                       first.significand + units - 4);
    }
    case 4: {  // aligned below the first by 0 to 70 places: sticky bits and ties
      const uint64_t distance = Below(source, 71);
      const uint64_t shape = Below(source, 4);
      const uint64_t any = source.Next();
      const uint64_t significands[4] = {1ull << 63, 0xC000000000000000ull, (1ull << 63) | 1, any};
      return Canonical(static_cast<uint16_t>(sign | ClampExponent(exponent - static_cast<int32_t>(distance))),
                       significands[shape]);
    }
    case 5: {  // the result at the overflow threshold or in the denormals
      const int32_t second = TargetedExponent(source, operation, exponent);
      const uint64_t shape = Below(source, 3);
      const uint64_t any = source.Next();
      const uint64_t significand = shape == 0 ? ~0ull : (shape == 1 ? Sparse(source) : any);
      return Canonical(static_cast<uint16_t>(sign | ClampExponent(second)), significand);
    }
    default: {  // an exact factor near the first's magnitude
      const uint64_t offset = Below(source, 9);
      const uint64_t significand = Sparse(source);
      return Canonical(static_cast<uint16_t>(sign | ClampExponent(exponent + static_cast<int32_t>(offset) - 4)),
                       significand);
    }
  }
}

// A double's bits: anything, the specials, denormals, the ends of the range.
template <typename Source>
uint64_t Double(Source& source) {
  const uint64_t kind = Below(source, 5);
  const uint64_t sign = static_cast<uint64_t>(Sign(source)) << 48;
  const uint64_t fraction = source.Next() & ((1ull << 52) - 1);
  switch (kind) {
    case 0:
    case 1: return source.Next();
    case 2: {
      const uint64_t which = Below(source, 8);
      const uint64_t specials[8] = {0, 0x7FF0000000000000ull, 0x7FF8000000000000ull | fraction,
                                    0x7FF0000000000000ull | fraction | 1, 0x7FEFFFFFFFFFFFFFull,
                                    0x0010000000000000ull, 1, 0x000FFFFFFFFFFFFFull};
      return sign | specials[which];
    }
    case 3: {  // denormal doubles, often with few bits
      const uint64_t shift = Below(source, 53);
      return sign | (fraction >> shift);
    }
    default: {  // exponents at the ends
      const uint64_t which = Below(source, 6);
      const uint64_t exponents[6] = {1, 2, 3, 0x7FC, 0x7FD, 0x7FE};
      return sign | exponents[which] << 52 | fraction;
    }
  }
}

template <typename Source>
uint32_t Int32(Source& source) {
  const uint64_t kind = Below(source, 4);
  const uint64_t any = source.Next();
  switch (kind) {
    case 0: return static_cast<uint32_t>(any);
    case 1: {  // small, either sign
      const uint64_t small = Below(source, 2001);
      return static_cast<uint32_t>(static_cast<int32_t>(small) - 1000);
    }
    case 2: {  // a power of two and its neighbours
      const uint64_t power = Below(source, 32);
      const uint64_t offset = Below(source, 3);
      return static_cast<uint32_t>((1ull << power) + offset - 1);
    }
    default: {
      const uint64_t which = Below(source, 4);
      const uint32_t extremes[4] = {0x80000000u, 0x7FFFFFFFu, 0xFFFFFFFFu, 0};
      return extremes[which];
    }
  }
}

}  // namespace draw

// The operands of one case of `operation`.
template <typename Source>
OperationCase DrawCase(Source& source, ExtOperation operation) {
  OperationCase c{operation, Pattern{0, 0}, Pattern{0, 0}, 0};
  switch (operation) {
    case ExtOperation::FromInt32:
      c.word = draw::Int32(source);
      return c;
    case ExtOperation::FromDouble:
      c.word = draw::Double(source);
      return c;
    default: break;
  }
  // The store to double and trunc and frac see their own hard cases half the time.
  const uint64_t focused = draw::Below(source, 2);
  if (focused != 0 && operation == ExtOperation::StoreDouble) {
    c.a = draw::NearDoubleRange(source);
  } else if (focused != 0 && (operation == ExtOperation::Trunc || operation == ExtOperation::Frac)) {
    c.a = draw::AboutIntegers(source);
  } else {
    c.a = draw::Extended(source);
  }
  if (IsBinary(operation)) c.b = draw::Partner(source, operation, c.a);
  if (operation == ExtOperation::StoreDouble) c.word = draw::Double(source);
  const uint64_t encoding = draw::Below(source, 64);
  if (encoding == 0) c.a.significand ^= 1ull << 63;
  if (encoding == 1 && IsBinary(operation)) c.b.significand ^= 1ull << 63;
  return c;
}
