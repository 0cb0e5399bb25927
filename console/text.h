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

// Replaces the text with `count` bytes from `source`, cut to 255.
inline void TextAssign(Text* text, const void* source, int32_t count) {
  const uint8_t* from = static_cast<const uint8_t*>(source);
  if (count > TextCapacity) count = TextCapacity;
  if (count < 0) count = 0;
  for (int32_t i = 0; i < count; ++i) text->bytes[i] = from[i];
  text->length = static_cast<uint8_t>(count);
}
