// FormatHex: an unsigned 32-bit value as a fixed number of hexadecimal digits.
#include "console/conversions.h"

void FormatHex(uint32_t value, int32_t count, Text* result) {
  static const char Digits[] = "0123456789ABCDEF";
  count = TextRoom(count);
  for (int32_t i = 0; i < count; ++i) {
    // The digit for 16^(count - 1 - i); powers beyond the value's 8 digits are 0.
    const int32_t power = count - 1 - i;
    result->bytes[i] = static_cast<uint8_t>(power < 8 ? Digits[(value >> (4 * power)) & 0xF] : '0');
  }
  result->length = static_cast<uint8_t>(count);
}
