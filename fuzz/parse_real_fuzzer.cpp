// ParseReal on any text of up to 255 bytes, with every x87 fault masked.
//
// Checked: the error position follows the failure rules; a failure gives
// +0.0; the overflow fault arises exactly for the texts whose power of ten
// or scaled value leaves the extended range (and before trailing characters
// are judged), never for a text that failed earlier; a success carries the
// sign typed (also on zero), ignores blanks and "+" in front, negates exactly
// for "-", gives zero for an all-zero mantissa and has the decimal order of
// magnitude its digits and exponent spell.
#include <cmath>

#include "fuzz/fuzz_support.h"

namespace {

bool IsBlank(uint8_t c) { return c == ' ' || c == '\t'; }
bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// What the rules say of a text, found without any arithmetic.
struct Reading {
  int32_t position;       // the error position the rules give
  bool complete;          // a number was complete (the exponent stage was reached)
  int32_t coreStart;      // index of the first character after blanks and sign
  bool negative;          // "-" typed
  bool zeroMantissa;      // every mantissa digit is 0
  int32_t order;          // decimal order of the first non-zero digit, before the exponent
  int64_t exponent;       // the exponent typed, signed, saturated far beyond the range
};

Reading Read(const Text& t) {
  Reading r{};
  const int32_t n = t.length;
  int32_t i = 0;
  while (i < n && IsBlank(t.bytes[i])) ++i;
  if (i < n && (t.bytes[i] == '+' || t.bytes[i] == '-')) r.negative = t.bytes[i++] == '-';
  r.coreStart = i;
  bool seen = false;
  r.zeroMantissa = true;
  int32_t integerDigits = 0;  // counted from the first non-zero one
  for (; i < n && IsDigit(t.bytes[i]); ++i) {
    seen = true;
    if (t.bytes[i] != '0') r.zeroMantissa = false;
    if (!r.zeroMantissa) ++integerDigits;
  }
  r.order = integerDigits - 1;
  if (i < n && t.bytes[i] == '.') {
    ++i;
    int32_t leadingZeros = 0;
    for (; i < n && IsDigit(t.bytes[i]); ++i) {
      seen = true;
      if (r.zeroMantissa && t.bytes[i] == '0') ++leadingZeros;
      if (r.zeroMantissa && t.bytes[i] != '0') {
        r.zeroMantissa = false;
        if (integerDigits == 0) r.order = -leadingZeros - 1;
      }
    }
  }
  if (!seen) {
    r.position = i + 1;
    return r;
  }
  if (i < n && (t.bytes[i] == 'E' || t.bytes[i] == 'e')) {
    ++i;
    bool exponentNegative = false;
    if (i < n && (t.bytes[i] == '+' || t.bytes[i] == '-')) exponentNegative = t.bytes[i++] == '-';
    if (i == n || !IsDigit(t.bytes[i])) {
      r.position = i + 1;
      return r;
    }
    for (; i < n && IsDigit(t.bytes[i]); ++i) {
      r.exponent = r.exponent * 10 + (t.bytes[i] - '0');
      if (r.exponent > 1000000) r.exponent = 1000000;
    }
    if (exponentNegative) r.exponent = -r.exponent;
  }
  r.complete = true;
  r.position = i < n ? i + 1 : 0;
  return r;
}

// The power of ten overflows beyond 10^4932, of either sign; a positive
// scaling overflows when the value's order passes the largest extended
// value's (about 1.19e4932).  Order 4932 itself depends on the digits.
enum OverflowVerdict { NoOverflow, Overflows, EitherWay };

OverflowVerdict OverflowOf(const Reading& r) {
  if (!r.complete) return NoOverflow;
  const int64_t magnitude = r.exponent < 0 ? -r.exponent : r.exponent;
  if (magnitude > 4932) return Overflows;
  if (r.exponent <= 0 || r.zeroMantissa) return NoOverflow;
  const int64_t order = r.order + r.exponent;
  if (order >= 4933) return Overflows;
  if (order == 4932) return EitherWay;
  return NoOverflow;
}

Extended Parse(const Text& t, int32_t* position) {
  *position = -1;
  return ParseReal(t, position);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input{data, size};
  Text text;
  input.Rest(&text);
  const Shown shown(text);

  ClearX87Flags();
  int32_t position;
  const Extended value = Parse(text, &position);
  const bool overflowed = (X87Flags() & X87Overflow) != 0;
  ClearX87Flags();

  FUZZ_CHECK(position >= 0 && position <= text.length + 1, "position %d outside 0..%d for %s",
             position, text.length + 1, shown.chars);
  FUZZ_CHECK(position == 0 || SameBits(value, 0.0L), "failure at %d gives %Lg for %s", position,
             value, shown.chars);

  const Reading reading = Read(text);
  FUZZ_CHECK(position == reading.position, "%s fails at %d, the rules say %d", shown.chars,
             position, reading.position);

  const OverflowVerdict verdict = OverflowOf(reading);
  FUZZ_CHECK(verdict == EitherWay || overflowed == (verdict == Overflows),
             "%s: overflow fault %s, exponent %lld, order %d", shown.chars,
             overflowed ? "raised" : "missing", static_cast<long long>(reading.exponent),
             reading.order);
  if (position != 0 || overflowed) return 0;

  FUZZ_CHECK(ExtSignBit(value) == reading.negative, "%s gives %Lg: wrong sign", shown.chars, value);
  if (reading.zeroMantissa)
    FUZZ_CHECK(ExtEqual(value, 0), "%s: zero mantissa gives %Lg", shown.chars, value);

  // Blanks and a sign in front change nothing but the sign.
  Text core;
  TextAssign(&core, text.bytes + reading.coreStart, text.length - reading.coreStart);
  int32_t corePosition;
  const Extended unsigned_ = Parse(core, &corePosition);
  FUZZ_CHECK(corePosition == 0, "%s parses but its unsigned part fails at %d", shown.chars,
             corePosition);
  FUZZ_CHECK(SameBits(value, reading.negative ? ExtNeg(unsigned_) : unsigned_),
             "%s gives %La, its unsigned part %La", shown.chars, value, unsigned_);

  // The decimal order of magnitude is the one the digits and exponent spell
  // (a mantissa like 9.99...9 may round up into the next order).
  const Extended magnitude = ExtAbs(value);
  if (!reading.zeroMantissa && magnitude > 1e-4900L && magnitude < 1e4900L) {
    const int64_t order = reading.order + reading.exponent;
    // A value just below a power of ten still counts as that power's order.
    const long double found = std::floor(std::log10(magnitude) + 1e-12L);
    FUZZ_CHECK(found == order || found == order + 1, "%s gives %Lg, of order %.0Lf, not %lld",
               shown.chars, value, found, static_cast<long long>(order));
  }
  return 0;
}
