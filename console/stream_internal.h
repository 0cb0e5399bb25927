// What the stream operations share beneath text_stream.h: the codes they
// record, the refill and the mode rule.  Not for use outside
// console/ (and its tests).
#pragma once

#include <cstdint>

#include "console/text.h"
#include "console/text_stream.h"

enum : uint16_t {
  IoShortWrite = 101,
  IoNotOpen = 103,
  IoNotOpenForInput = 104,
  IoNotOpenForOutput = 105,
  IoMalformedNumber = 106,
};

// The mapped code of the failure that the last read or write reported,
// recorded.
void RecordOsFailure();

// One read of up to `capacity` bytes into the buffer; records the mapped
// failure code.  A refill that delivers nothing is the end of input.  Its
// steps are inline, and every read calls it by name, so that no call level
// stands between a read operation and the system's read (as for the line
// end's drain, text_stream.h).
[[gnu::always_inline]] inline void RefillBuffer(TextStream* stream) {
  const OsTransfer read = OsRead(stream->osHandle, stream->data, stream->capacity);
  if (read.failed) [[unlikely]] RecordOsFailure();
  stream->fillLevel = read.count;
  stream->position = 0;
}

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
