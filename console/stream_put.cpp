// PutBytes and PutSpaces: fill the output buffer, draining it through
// `transfer` only when it is full and more bytes must go in.
#include "console/stream_internal.h"

void PutBytes(TextStream* stream, const uint8_t* bytes, int32_t count) {
  int32_t room = stream->capacity - stream->position;
  while (count > room) {
    for (int32_t i = 0; i < room; ++i) stream->data[stream->position + i] = bytes[i];
    bytes += room;
    stream->position += room;
    count -= room;
    stream->transfer(stream);
    room = stream->capacity - stream->position;
  }
  if (count <= 0) return;
  for (int32_t i = 0; i < count; ++i) stream->data[stream->position + i] = bytes[i];
  stream->position += count;
}

void PutSpaces(TextStream* stream, int32_t count) {
  int32_t room = stream->capacity - stream->position;
  while (count > room) {
    for (int32_t i = 0; i < room; ++i) stream->data[stream->position + i] = ' ';
    stream->position += room;
    count -= room;
    stream->transfer(stream);
    room = stream->capacity - stream->position;
  }
  if (count <= 0) return;
  for (int32_t i = 0; i < count; ++i) stream->data[stream->position + i] = ' ';
  stream->position += count;
}
