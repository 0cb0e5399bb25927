// ParseInteger: a number token to a signed 32-bit integer.
#include "console/conversions.h"

namespace {

int32_t DigitValue(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 16;
}

}  // namespace

int32_t ParseInteger(const Text& text, int32_t* errorPosition) {
  const int32_t length = text.length;
  int32_t at = 0;  // index of the next character: position at + 1
  while (at < length && (text.bytes[at] == ' ' || text.bytes[at] == '\t')) ++at;

  bool negate = false;
  if (at < length && (text.bytes[at] == '-' || text.bytes[at] == '+')) {
    negate = text.bytes[at] == '-';
    ++at;
  }

  uint32_t radix = 10;
  if (at < length && text.bytes[at] == '$') {
    radix = 16;
    ++at;
  } else if (at < length && text.bytes[at] == '%') {
    radix = 2;
    ++at;
  }

  if (at >= length) {
    *errorPosition = at + 1;
    return 0;
  }

  // Decimal stays within the signed range; the other radixes give a 32-bit
  // pattern.
  const uint64_t limit = radix == 10 ? (negate ? 2147483648u : 2147483647u) : 4294967295u;
  uint32_t magnitude = 0;
  for (; at < length; ++at) {
    const uint32_t digit = static_cast<uint32_t>(DigitValue(text.bytes[at]));
    if (digit >= radix || static_cast<uint64_t>(magnitude) * radix + digit > limit) {
      *errorPosition = at + 1;
      return 0;
    }
    magnitude = magnitude * radix + digit;
  }

  *errorPosition = 0;
  return static_cast<int32_t>(negate ? 0u - magnitude : magnitude);
}
