// FormatInteger: a signed 32-bit integer to its decimal text.
#include "console/conversions.h"

namespace {

// "00" to "99": the digits are laid two at a time.
constexpr char DigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The text of the value, "-" and digits, in the `length` bytes at `to`.
[[gnu::always_inline]] inline void LayDigits(uint8_t* to, int32_t length, int32_t value) {
  uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  int32_t at = length;
  while (magnitude >= 100) {
    const uint32_t pair = (magnitude % 100) * 2;
    magnitude /= 100;
    to[--at] = static_cast<uint8_t>(DigitPairs[pair + 1]);
    to[--at] = static_cast<uint8_t>(DigitPairs[pair]);
  }
  if (magnitude >= 10) {
    to[--at] = static_cast<uint8_t>(DigitPairs[magnitude * 2 + 1]);
    to[--at] = static_cast<uint8_t>(DigitPairs[magnitude * 2]);
  } else {
    to[--at] = static_cast<uint8_t>('0' + magnitude);
  }
  if (value < 0) to[0] = '-';
}

[[gnu::noinline]] void FormatPadded(int32_t value, int32_t length, int32_t width, int32_t capacity,
                                    Text* result) {
  uint8_t digits[11];
  LayDigits(digits, length, value);
  TextPadAndCut(result, digits, length, width, capacity);
}

}  // namespace

void FormatInteger(int32_t value, int32_t width, int32_t capacity, Text* result) {
  const uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  int32_t length = value < 0 ? 2 : 1;
  for (uint32_t bound = 10; magnitude >= bound; bound *= 10) {
    ++length;
    if (bound == 1000000000) break;  // the last power of ten below 2^32
  }
  // Laid out in place when it needs neither blanks nor a cut, as every
  // number the dialogue writes.
  if (width > length || length > capacity) return FormatPadded(value, length, width, capacity, result);
  LayDigits(result->bytes, length, value);
  result->length = static_cast<uint8_t>(length);
}
