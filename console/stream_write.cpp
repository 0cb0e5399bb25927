// The output operations: WriteText, WriteLineEnd, WriteInteger, WriteReal.
// The common case of the first two is inline in text_stream.h.
#include "console/conversions.h"
#include "console/decimal_digits.h"
#include "console/stream_internal.h"

namespace {

// The text right-aligned in a field wider than itself.
[[gnu::noinline]] void WritePadded(TextStream* stream, const Text& text, int32_t width) {
  PutSpaces(stream, width - text.length);
  PutBytes(stream, text.bytes, text.length);
}

}  // namespace

// Each branch ends in its call, so that the path of a text in its own
// width keeps nothing across a call.
void WriteTextInFull(TextStream* stream, const Text& text, int32_t width) {
  if (PendingIoError != 0) return;
  if (!OpenForOutput(stream)) return;
  if (width > text.length) return WritePadded(stream, text, width);
  PutBytes(stream, text.bytes, text.length);
}

void WriteLineEndInFull(TextStream* stream) {
  static const uint8_t LineEnd[2] = {13, 10};
  if (PendingIoError != 0) return;
  if (!OpenForOutput(stream)) return;
  PutBytes(stream, LineEnd, 2);
  if (stream->lineEndHook != nullptr) stream->lineEndHook(stream);
}

namespace {

// The number as a text, then written as any text is.
[[gnu::noinline]] void WriteIntegerText(TextStream* stream, int32_t value, int32_t width) {
  Text text;
  FormatInteger(value, -1, TextCapacity, &text);
  WriteText(stream, text, width);
}

}  // namespace

// A number in its own width that fits in the room left, as the bet number
// of every stake prompt, is laid straight into the buffer: the bytes its
// text would put there.  The mode rule is otherwise left to WriteText: a
// wrong mode costs only a conversion.
void WriteInteger(TextStream* stream, int32_t value, int32_t width) {
  if (PendingIoError != 0) return;
  const int32_t length = DecimalLength(value);
  if (stream->mode == Writing && width <= length && length <= stream->capacity - stream->position) {
    LayDecimal(stream->data + stream->position, length, value);
    stream->position += length;
    return;
  }
  WriteIntegerText(stream, value, width);
}

// FormatReal already pads to the width; WriteText pads only what it left short.
void WriteReal(TextStream* stream, Extended value, int32_t width, int32_t decimals, int32_t kind) {
  if (PendingIoError != 0) return;
  Text text;
  FormatReal(value, width, decimals, kind, TextCapacity, &text);
  WriteText(stream, text, width);
}
