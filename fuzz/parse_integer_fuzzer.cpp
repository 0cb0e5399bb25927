// ParseInteger on any text of up to 255 bytes.
//
// Checked without working the number out a second way: the error position
// follows the failure rules (a failure gives 0 and points at the first
// character that cannot continue a number: one that is no digit of the
// radix, or the digit that takes the number out of range, found by
// comparing digit texts with the limits; or just past the end when the text
// ended first), a success gives the value whose text FormatInteger or
// FormatHex (or, for binary, its bits) writes as the digits typed, and the
// texts FormatInteger and FormatHex make of that value parse back to it.
#include <string>

#include "fuzz/fuzz_support.h"

namespace {

bool IsBlank(uint8_t c) { return c == ' ' || c == '\t'; }

int Digit(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f') return (c | 0x20) - 'a' + 10;
  return 99;
}

// The text as the rules read it: blanks, a sign, a radix prefix, then
// what should be digits, from `digits` on.
struct Shape {
  int32_t digits;
  bool negative;
  int radix;
};

Shape ShapeOf(const Text& t) {
  Shape s = {0, false, 10};
  const int32_t n = t.length;
  while (s.digits < n && IsBlank(t.bytes[s.digits])) ++s.digits;
  if (s.digits < n && (t.bytes[s.digits] == '+' || t.bytes[s.digits] == '-'))
    s.negative = t.bytes[s.digits++] == '-';
  if (s.digits < n && (t.bytes[s.digits] == '$' || t.bytes[s.digits] == '%'))
    s.radix = t.bytes[s.digits++] == '$' ? 16 : 2;
  return s;
}

// Bytes [from, to) of the text as digits without leading zeros ("0" for
// none), upper case.
std::string Canonical(const Text& t, int32_t from, int32_t to) {
  while (from < to - 1 && t.bytes[from] == '0') ++from;
  std::string digits;
  for (int32_t i = from; i < to; ++i) {
    const uint8_t c = t.bytes[i];
    digits += static_cast<char>(c >= 'a' && c <= 'f' ? c - 'a' + 'A' : c);
  }
  return digits;
}

// The largest magnitude the radix and sign allow, as digits.
std::string Limit(const Shape& s) {
  if (s.radix == 16) return "FFFFFFFF";
  if (s.radix == 2) return std::string(32, '1');
  return s.negative ? "2147483648" : "2147483647";
}

bool Exceeds(const std::string& digits, const std::string& limit) {
  return digits.size() != limit.size() ? digits.size() > limit.size() : digits > limit;
}

std::string TextString(const Text& t) {
  return std::string(reinterpret_cast<const char*>(t.bytes), static_cast<size_t>(t.length));
}

void CheckFailure(const Text& t, const Shape& s, int32_t position) {
  const int32_t n = t.length;
  if (position == n + 1) {
    FUZZ_CHECK(s.digits == n, "%s fails past its end, with %d bytes left to read",
               Shown(t).chars, n - s.digits);
    return;
  }
  const int32_t at = position - 1;
  FUZZ_CHECK(at >= s.digits, "%s fails at %d, before its digits at %d", Shown(t).chars,
             position, s.digits + 1);
  for (int32_t i = s.digits; i < at; ++i)
    FUZZ_CHECK(Digit(t.bytes[i]) < s.radix, "%s fails at %d, after a non-digit at %d",
               Shown(t).chars, position, i + 1);
  if (at > s.digits)
    FUZZ_CHECK(!Exceeds(Canonical(t, s.digits, at), Limit(s)), "%s fails at %d, after leaving "
               "the range", Shown(t).chars, position);
  FUZZ_CHECK(Digit(t.bytes[at]) >= s.radix || Exceeds(Canonical(t, s.digits, at + 1), Limit(s)),
             "%s fails at %d, a digit that keeps it in range", Shown(t).chars, position);
}

void CheckValue(const Text& t, const Shape& s, int32_t value) {
  FUZZ_CHECK(s.digits < t.length, "%s gives %d without a digit", Shown(t).chars, value);
  for (int32_t i = s.digits; i < t.length; ++i)
    FUZZ_CHECK(Digit(t.bytes[i]) < s.radix, "%s gives %d over a non-digit at %d", Shown(t).chars,
               value, i + 1);
  const std::string digits = Canonical(t, s.digits, t.length);
  FUZZ_CHECK(!Exceeds(digits, Limit(s)), "%s gives %d out of range", Shown(t).chars, value);
  const uint32_t pattern = static_cast<uint32_t>(value);
  const uint32_t magnitude = s.negative ? 0u - pattern : pattern;
  std::string written;
  if (s.radix == 10) {
    Text decimal;
    FormatInteger(value, -1, 255, &decimal);
    written = TextString(decimal);
    const std::string typed = (s.negative && digits != "0" ? "-" : "") + digits;
    FUZZ_CHECK(written == typed, "%s gives %s", Shown(t).chars, written.c_str());
    return;
  }
  if (s.radix == 16) {
    Text hex;
    FormatHex(magnitude, 8, &hex);
    written = TextString(hex);
  } else {
    for (int bit = 31; bit >= 0; --bit) written += (magnitude >> bit & 1) != 0 ? '1' : '0';
  }
  const std::string typed = std::string(written.size() - digits.size(), '0') + digits;
  FUZZ_CHECK(written == typed, "%s gives %d, %s%s", Shown(t).chars, value,
             s.negative ? "the negation of " : "", written.c_str());
}

void ExpectParses(const Text& t, int32_t value, const char* what) {
  int32_t position = -1;
  const int32_t got = ParseInteger(t, &position);
  FUZZ_CHECK(position == 0 && got == value, "%s %s of %d parses as %d at %d", what,
             Shown(t).chars, value, got, position);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input{data, size};
  Text text;
  input.Rest(&text);

  int32_t position = -1;
  const int32_t value = ParseInteger(text, &position);
  FUZZ_CHECK(position >= 0 && position <= text.length + 1, "position %d outside 0..%d for %s",
             position, text.length + 1, Shown(text).chars);
  FUZZ_CHECK(position == 0 || value == 0, "failure at %d gives %d for %s", position, value,
             Shown(text).chars);

  const Shape shape = ShapeOf(text);
  if (position != 0) {
    CheckFailure(text, shape, position);
    return 0;
  }
  CheckValue(text, shape, value);

  // What the program prints of a value reads back as that value.
  Text printed;
  FormatInteger(value, -1, 255, &printed);
  ExpectParses(printed, value, "decimal text");
  FormatInteger(value, 14, 255, &printed);  // blanks in front are skipped
  ExpectParses(printed, value, "right-aligned text");

  Text hex;
  FormatHex(static_cast<uint32_t>(value), 8, &hex);
  Text prefixed;
  prefixed.bytes[0] = '$';
  std::memcpy(prefixed.bytes + 1, hex.bytes, hex.length);
  prefixed.length = static_cast<uint8_t>(hex.length + 1);
  ExpectParses(prefixed, value, "hexadecimal text");
  return 0;
}
