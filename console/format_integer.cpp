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

  const int32_t length = 11 - first;
  const int32_t blanks = width > length ? width - length : 0;
  if (capacity > TextCapacity) capacity = TextCapacity;
  if (capacity < 0) capacity = 0;

  int32_t n = 0;
  for (int32_t i = 0; i < blanks && n < capacity; ++i) result->bytes[n++] = ' ';
  for (int32_t i = first; i < 11 && n < capacity; ++i) result->bytes[n++] = digits[i];
  result->length = static_cast<uint8_t>(n);
}
