// FormatInteger: a signed 32-bit integer to its decimal text.
#include "console/conversions.h"

void FormatInteger(int32_t value, int32_t width, int32_t capacity, Text* result) {
  // Digits are produced backwards at the end of a scratch area.
  uint8_t digits[11];
  int32_t first = 11;
  uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  do {
    digits[--first] = static_cast<uint8_t>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) digits[--first] = '-';

  TextPadAndCut(result, digits + first, 11 - first, width, capacity);
}
