// Text: a byte string of 0 to 255 characters with its length, held in one
// 256-byte record.  Every number token and every converted number lives in
// one of these, in a buffer its user provides: nothing is ever allocated.
#pragma once

#include <cstdint>

enum : int32_t { TextCapacity = 255 };

struct Text {
  uint8_t length;
  uint8_t bytes[TextCapacity];
};

// The bytes that separate number tokens: TAB, LF, CR and SPACE.
inline bool IsSeparator(uint8_t c) { return c == 9 || c == 10 || c == 13 || c == 32; }

// A count or capacity brought into 0..255.
inline int32_t TextRoom(int32_t count) {
  if (count > TextCapacity) return TextCapacity;
  return count < 0 ? 0 : count;
}

// Replaces the text with `count` bytes from `source`, cut to 255.
inline void TextAssign(Text* text, const void* source, int32_t count) {
  const uint8_t* from = static_cast<const uint8_t*>(source);
  count = TextRoom(count);
  for (int32_t i = 0; i < count; ++i) text->bytes[i] = from[i];
  text->length = static_cast<uint8_t>(count);
}

// Replaces the text with `length` bytes from `bytes`, right-aligned with
// blanks in `width` characters, then cut to `capacity` (brought into
// 0..255): the layout of every converted number.
inline void TextPadAndCut(Text* text, const uint8_t* bytes, int32_t length, int32_t width,
                          int32_t capacity) {
  capacity = TextRoom(capacity);
  int32_t blanks = width > length ? width - length : 0;
  if (blanks > capacity) blanks = capacity;
  const int32_t shown = length < capacity - blanks ? length : capacity - blanks;
  for (int32_t i = 0; i < blanks; ++i) text->bytes[i] = ' ';
  for (int32_t i = 0; i < shown; ++i) text->bytes[blanks + i] = bytes[i];
  text->length = static_cast<uint8_t>(blanks + shown);
}
