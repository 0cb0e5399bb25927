// FormatInteger: a signed 32-bit integer to its decimal text.
#include "console/conversions.h"
#include "console/decimal_digits.h"

namespace {

[[gnu::noinline]] void FormatPadded(int32_t value, int32_t length, int32_t width, int32_t capacity,
                                    Text* result) {
  uint8_t digits[11];
  LayDecimal(digits, length, value);
  TextPadAndCut(result, digits, length, width, capacity);
}

}  // namespace

void FormatInteger(int32_t value, int32_t width, int32_t capacity, Text* result) {
  const int32_t length = DecimalLength(value);
  // Laid out in place when it needs neither blanks nor a cut.
  if (width > length || length > capacity) return FormatPadded(value, length, width, capacity, result);
  LayDecimal(result->bytes, length, value);
  result->length = static_cast<uint8_t>(length);
}
