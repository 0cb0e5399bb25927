// ParseInteger on any text of up to 255 bytes.
//
// Checked: the error position follows the failure rules (a failure gives 0
// and points at the first character that cannot continue a number, or just
// past the end when the text ended first), a success gives exactly the value
// the digits spell, and the texts FormatInteger and FormatHex make of that
// value parse back to it.
#include "fuzz/fuzz_support.h"

namespace {

bool IsBlank(uint8_t c) { return c == ' ' || c == '\t'; }

int Digit(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f') return (c | 0x20) - 'a' + 10;
  return 99;
}

// The outcome the rules give, walked character by character in 64 bits.
struct Expected {
  int32_t position;
  int32_t value;
};

Expected Judge(const Text& t) {
  const int32_t n = t.length;
  int32_t i = 0;
  while (i < n && IsBlank(t.bytes[i])) ++i;
  bool negative = false;
  if (i < n && (t.bytes[i] == '+' || t.bytes[i] == '-')) negative = t.bytes[i++] == '-';
  int radix = 10;
  if (i < n && t.bytes[i] == '$') {
    radix = 16;
    ++i;
  } else if (i < n && t.bytes[i] == '%') {
    radix = 2;
    ++i;
  }
  if (i == n) return {n + 1, 0};
  const int64_t most = radix != 10 ? 0xFFFFFFFFll : negative ? 2147483648ll : 2147483647ll;
  int64_t magnitude = 0;
  for (; i < n; ++i) {
    const int d = Digit(t.bytes[i]);
    if (d >= radix || magnitude * radix + d > most) return {i + 1, 0};
    magnitude = magnitude * radix + d;
  }
  const uint32_t pattern = static_cast<uint32_t>(magnitude);
  return {0, static_cast<int32_t>(negative ? 0u - pattern : pattern)};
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

  const Expected expected = Judge(text);
  FUZZ_CHECK(position == expected.position && value == expected.value,
             "%s gives %d at %d, the rules give %d at %d", Shown(text).chars, value, position,
             expected.value, expected.position);
  if (position != 0) return 0;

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
