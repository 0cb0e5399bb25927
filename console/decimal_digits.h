// The decimal digits of a signed 32-bit integer, for FormatInteger and for
// WriteInteger, which lays them straight into the output buffer.
#pragma once

#include <cstdint>

// "00" to "99": the digits are laid two at a time.
inline constexpr char DecimalDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

inline uint32_t DecimalMagnitude(int32_t value) {
  return value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
}

// The length of the text of `value`: "-" for a negative value, then its
// digits without leading zeros ("0" for zero).  At most 11.
inline int32_t DecimalLength(int32_t value) {
  const uint32_t magnitude = DecimalMagnitude(value);
  int32_t length = value < 0 ? 1 : 0;
  if (magnitude < 100) return length + (magnitude < 10 ? 1 : 2);
  if (magnitude < 10000) return length + (magnitude < 1000 ? 3 : 4);
  length += 5;
  for (uint32_t bound = 100000; magnitude >= bound; bound *= 10) {
    ++length;
    if (bound == 1000000000) break;  // the last power of ten below 2^32
  }
  return length;
}

// The text of `value` in the DecimalLength(value) bytes at `to`.
[[gnu::always_inline]] inline void LayDecimal(uint8_t* to, int32_t length, int32_t value) {
  uint32_t magnitude = DecimalMagnitude(value);
  int32_t at = length;
  while (magnitude >= 100) {
    const uint32_t pair = (magnitude % 100) * 2;
    magnitude /= 100;
    to[--at] = static_cast<uint8_t>(DecimalDigitPairs[pair + 1]);
    to[--at] = static_cast<uint8_t>(DecimalDigitPairs[pair]);
  }
  if (magnitude >= 10) {
    to[--at] = static_cast<uint8_t>(DecimalDigitPairs[magnitude * 2 + 1]);
    to[--at] = static_cast<uint8_t>(DecimalDigitPairs[magnitude * 2]);
  } else {
    to[--at] = static_cast<uint8_t>('0' + magnitude);
  }
  if (value < 0) to[0] = '-';
}
