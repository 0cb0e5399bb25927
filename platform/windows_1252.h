// Windows-1252, the code page of the program's texts, as the characters it
// stands for: what a console or terminal that shows characters is given in
// place of the bytes.  One table for every backend.
#pragma once

#include <cstdint>

// The Unicode code point of each Windows-1252 byte; each is one UTF-16 unit.
extern const uint16_t Windows1252ToUtf16[256];

// Most UTF-8 bytes one Windows-1252 byte becomes (U+2000 and above).
enum : int32_t { Utf8BytesPerByte = 3 };

// Puts the UTF-8 form of `code` at `out` and returns its length, 1 to 3.
inline int32_t Windows1252ToUtf8(uint8_t code, uint8_t* out) {
  uint32_t point = Windows1252ToUtf16[code];
  if (point < 0x80) {
    out[0] = static_cast<uint8_t>(point);
    return 1;
  }
  if (point < 0x800) {
    out[0] = static_cast<uint8_t>(0xC0 | point >> 6);
    out[1] = static_cast<uint8_t>(0x80 | (point & 0x3F));
    return 2;
  }
  out[0] = static_cast<uint8_t>(0xE0 | point >> 12);
  out[1] = static_cast<uint8_t>(0x80 | (point >> 6 & 0x3F));
  out[2] = static_cast<uint8_t>(0x80 | (point & 0x3F));
  return 3;
}
