// The output operations: WriteText, WriteLineEnd, WriteInteger, WriteReal.
// The common case of the first three is inline in text_stream.h.
#include "console/conversions.h"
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
