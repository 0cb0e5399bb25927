// PutBytes and PutSpaces: fill the output buffer, draining it through
// `transfer` only when it is full and more bytes must go in.
#include "console/stream_internal.h"

#include <cstring>

namespace {

// Bytes from `source`, or blanks when it is null.
void Fill(uint8_t* to, const uint8_t* source, int32_t count) {
  if (source != nullptr)
    memcpy(to, source, static_cast<size_t>(count));
  else
    memset(to, ' ', static_cast<size_t>(count));
}

// The loop of both, for bytes that do not fit in the room left: the buffer
// is filled, drained, and filled again until the rest fits.
void PutAcrossDrains(TextStream* stream, const uint8_t* source, int32_t count) {
  int32_t room = stream->capacity - stream->position;
  while (count > room) {
    Fill(stream->data + stream->position, source, room);
    if (source != nullptr) source += room;
    stream->position += room;
    count -= room;
    stream->transfer(stream);
    room = stream->capacity - stream->position;
  }
  if (count <= 0) return;
  Fill(stream->data + stream->position, source, count);
  stream->position += count;
}

}  // namespace

void PutBytesAcrossDrains(TextStream* stream, const uint8_t* bytes, int32_t count) {
  PutAcrossDrains(stream, bytes, count);
}

void PutSpaces(TextStream* stream, int32_t count) { PutAcrossDrains(stream, nullptr, count); }
