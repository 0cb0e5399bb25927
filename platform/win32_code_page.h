// The Windows backend's conversion of the program's single-byte texts for
// the console, which shows UTF-16 whatever its own code page.
#pragma once

#include <cstdint>

// The UTF-16 code unit of each Windows-1252 byte (every one is a single unit).
extern const uint16_t Windows1252ToUtf16[256];
