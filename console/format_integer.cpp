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

  if (capacity > TextCapacity) capacity = TextCapacity;
  if (capacity < 0) capacity = 0;
  const int32_t length = 11 - first;
  int32_t blanks = width > length ? width - length : 0;
  if (blanks > capacity) blanks = capacity;
  int32_t shown = length < capacity - blanks ? length : capacity - blanks;

  for (int32_t i = 0; i < blanks; ++i) result->bytes[i] = ' ';
  for (int32_t i = 0; i < shown; ++i) result->bytes[blanks + i] = digits[first + i];
  result->length = static_cast<uint8_t>(blanks + shown);
}
