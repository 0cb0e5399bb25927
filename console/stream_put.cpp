// PutBytes and PutSpaces: fill the output buffer, draining it through
// `transfer` only when it is full and more bytes must go in.
#include "console/stream_internal.h"

namespace {

// The one loop of both: `source` moves on by `stride` per byte put, so a
// stride of 0 puts the same byte `count` times.
void Put(TextStream* stream, const uint8_t* source, int32_t stride, int32_t count) {
  int32_t room = stream->capacity - stream->position;
  while (count > room) {
    for (int32_t i = 0; i < room; ++i) stream->data[stream->position + i] = source[i * stride];
    source += room * stride;
    stream->position += room;
    count -= room;
    stream->transfer(stream);
    room = stream->capacity - stream->position;
  }
  if (count <= 0) return;
  for (int32_t i = 0; i < count; ++i) stream->data[stream->position + i] = source[i * stride];
  stream->position += count;
}

}  // namespace

void PutBytes(TextStream* stream, const uint8_t* bytes, int32_t count) { Put(stream, bytes, 1, count); }

void PutSpaces(TextStream* stream, int32_t count) {
  static const uint8_t Space = ' ';
  Put(stream, &Space, 0, count);
}
