// What the stream operations share: the buffer transfers, the byte-level
// put and take routines, and the mode rule.  Not for use outside console/
// (and its tests).
#pragma once

#include <cstdint>
#include <cstring>

#include "console/text.h"
#include "console/text_stream.h"

enum : uint16_t {
  IoShortWrite = 101,
  IoNotOpen = 103,
  IoNotOpenForInput = 104,
  IoNotOpenForOutput = 105,
  IoMalformedNumber = 106,
};

// One read of up to `capacity` bytes into the buffer; records the mapped
// failure code.  A refill that delivers nothing is the end of input.
void RefillBuffer(TextStream* stream);

// Hands the `position` buffered bytes to the handle and empties the buffer,
// even when the write failed.  Records the mapped failure code, then 101 if
// fewer bytes went out than were buffered.
void DrainBuffer(TextStream* stream);

// Append to the output buffer, calling `transfer` whenever it is full and
// more must go in.  A buffer that becomes exactly full stays as it is.
// PutBytes copies at once what fits in the room left, as every line of the
// dialogue does, and leaves the rest to PutBytesAcrossDrains.
void PutBytesAcrossDrains(TextStream* stream, const uint8_t* bytes, int32_t count);
void PutSpaces(TextStream* stream, int32_t count);

inline void PutBytes(TextStream* stream, const uint8_t* bytes, int32_t count) {
  if (count > stream->capacity - stream->position) return PutBytesAcrossDrains(stream, bytes, count);
  if (count <= 0) return;
  memcpy(stream->data + stream->position, bytes, static_cast<size_t>(count));
  stream->position += count;
}

// Consumes the next buffered byte, appending it to `token` while the token
// holds fewer than `limit` bytes, and refills when the buffer runs out.
// False only when the buffer was already exhausted.
bool TakeByte(TextStream* stream, Text* token, int32_t limit);

// Skips TAB, LF, CR and SPACE, across refills.  True when a token byte is
// next, false when input ended first.
bool SkipSeparators(TextStream* stream);

// Appends the run of non-separator bytes that starts at `position`, up to
// `limit` bytes; the separator after it stays unread.
void CollectToken(TextStream* stream, Text* token, int32_t limit);

// A Windows error code as PendingIoError keeps it.
uint16_t MapOsError(uint32_t code);

inline bool BufferExhausted(const TextStream* stream) { return stream->position >= stream->fillLevel; }

// The mode rule: true when the stream takes the operation, otherwise the
// code is recorded and nothing else changes.
inline bool OpenForOutput(TextStream* stream) {
  if (stream->mode == Writing) return true;
  PendingIoError = stream->mode == Reading ? IoNotOpenForOutput : IoNotOpen;
  return false;
}

inline bool OpenForInput(TextStream* stream) {
  if (stream->mode == Reading) return true;
  PendingIoError = stream->mode == Writing || stream->mode == Appending ? IoNotOpenForInput : IoNotOpen;
  return false;
}
