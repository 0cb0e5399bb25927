// The output operations' routines out of line, and WriteReal: the whole
// rule of each, for what the common case in text_stream.h leaves, and the
// put loop beneath them, which drains the buffer through `transfer` only
// when it is full and more bytes must go in.
#include "console/conversions.h"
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

// The buffer is filled, drained, and filled again until the rest fits.  A
// buffer that becomes exactly full stays as it is.
void Put(TextStream* stream, const uint8_t* source, int32_t count) {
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

void WriteTextInFull(TextStream* stream, const Text& text, int32_t width) {
  if (PendingIoError != 0) return;
  if (!OpenForOutput(stream)) return;
  if (width > text.length) Put(stream, nullptr, width - text.length);
  Put(stream, text.bytes, text.length);
}

void WriteLineEndInFull(TextStream* stream) {
  static const uint8_t LineEnd[2] = {13, 10};
  if (PendingIoError != 0) return;
  if (!OpenForOutput(stream)) return;
  Put(stream, LineEnd, 2);
  if (stream->lineEndHook == DrainAtLineEnd) DrainBuffer(stream);
}

// The mode rule is left to WriteText: a wrong mode costs only a conversion.
void WriteIntegerInFull(TextStream* stream, int32_t value, int32_t width) {
  if (PendingIoError != 0) return;
  Text text;
  FormatInteger(value, -1, TextCapacity, &text);
  WriteText(stream, text, width);
}

// FormatReal already pads to the width; WriteText pads only what it left short.
void WriteReal(TextStream* stream, Extended value, int32_t width, int32_t decimals, int32_t kind) {
  if (PendingIoError != 0) return;
  Text text;
  FormatReal(value, width, decimals, kind, TextCapacity, &text);
  WriteText(stream, text, width);
}
