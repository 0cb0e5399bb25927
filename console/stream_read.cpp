// The input operations, ReadInteger, ReadReal and ReadLineEnd, and the one
// token reading beneath both number reads.  A byte of a token or a
// separator before it is taken from the buffer, and the buffer refilled the
// moment its last byte is taken: a refill that delivers nothing leaves it
// exhausted, which ends the token.
#include "console/conversions.h"
#include "console/stream_internal.h"

namespace {

// Skips TAB, LF, CR and SPACE, across refills.  True when a token byte is
// next, false when input ended first.
[[gnu::always_inline]] inline bool SkipSeparators(TextStream* stream) {
  for (;;) {
    if (BufferExhausted(stream)) return false;
    if (!IsSeparator(stream->data[stream->position])) return true;
    stream->position += 1;
    if (BufferExhausted(stream)) stream->transfer(stream);
  }
}

// The token's bytes in the buffer, from a token byte at `position`: those
// up to the next separator, the end of the buffer or `room` (at least 1)
// bytes, appended at `to` in one loop; their count is returned.
[[gnu::always_inline]] inline int32_t TakeBuffered(TextStream* stream, uint8_t* to, int32_t room) {
  const uint8_t* const from = stream->data + stream->position;
  int32_t count = stream->fillLevel - stream->position;
  if (count > room) count = room;
  int32_t taken = 0;
  uint8_t byte = from[0];
  for (;;) {
    to[taken++] = byte;
    if (taken >= count) break;
    byte = from[taken];
    if (IsSeparator(byte)) break;
  }
  stream->position += taken;
  return taken;
}

// The refill that taking the last buffered byte of a token makes, and the
// token going on in the new block, to its whole `length`.
[[gnu::noinline]] int32_t TakeAcrossRefills(TextStream* stream, Text* token, int32_t length) {
  do {
    stream->transfer(stream);
    if (length == TextCapacity || BufferExhausted(stream) || IsSeparator(stream->data[stream->position]))
      break;
    length += TakeBuffered(stream, token->bytes + length, TextCapacity - length);
  } while (BufferExhausted(stream));
  return length;
}

// What a number read converts, after the refill that a buffer exhausted
// before it needs: the next token, empty at end of input, of at most
// TextCapacity bytes; the separator after it stays unread.  True when the
// token had to be cut: a token byte follows its last one.  Such a token is
// no number, whatever its first bytes say.
[[gnu::always_inline]] inline bool ReadToken(TextStream* stream, Text* token) {
  if (BufferExhausted(stream)) RefillBuffer(stream);
  int32_t length = 0;
  if (SkipSeparators(stream)) {
    length = TakeBuffered(stream, token->bytes, TextCapacity);
    if (BufferExhausted(stream)) length = TakeAcrossRefills(stream, token, length);
  }
  token->length = static_cast<uint8_t>(length);
  return length == TextCapacity && !BufferExhausted(stream) && !IsSeparator(stream->data[stream->position]);
}

}  // namespace

// The code replaces one that a refill recorded during the read.
int32_t ReadInteger(TextStream* stream) {
  if (PendingIoError != 0) return 0;
  if (!OpenForInput(stream)) return 0;
  Text token;
  const bool cut = ReadToken(stream, &token);
  int32_t errorPosition = 0;
  const int32_t value = ParseInteger(token, &errorPosition);
  if (errorPosition != 0 || cut) {
    PendingIoError = IoMalformedNumber;
    return 0;
  }
  return value;
}

// The conversion runs on a cut token too: a fault it raises, or one left
// pending by an earlier store, stops the program before the cut is judged,
// as it comes before any character after a number.
Extended ReadReal(TextStream* stream) {
  if (PendingIoError != 0) return ExtZero;
  if (!OpenForInput(stream)) return ExtZero;
  Text token;
  const bool cut = ReadToken(stream, &token);
  int32_t errorPosition;
  const Extended value = ParseReal(token, &errorPosition);
  if (errorPosition != 0 || cut) {
    PendingIoError = IoMalformedNumber;
    return ExtZero;
  }
  return value;
}

// A CR LF may be split across two refills.
void ReadLineEndInFull(TextStream* stream) {
  if (PendingIoError != 0) return;
  if (!OpenForInput(stream)) return;
  if (BufferExhausted(stream)) {
    RefillBuffer(stream);
    if (BufferExhausted(stream)) return;
  }
  for (;;) {
    uint8_t byte = stream->data[stream->position];
    stream->position += 1;
    if (byte == 10) return;
    if (BufferExhausted(stream)) {
      RefillBuffer(stream);
      if (BufferExhausted(stream)) return;
    }
    if (byte == 13) break;
  }
  if (stream->data[stream->position] == 10) stream->position += 1;
}
