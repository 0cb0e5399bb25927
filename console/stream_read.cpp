// The input operations, ReadInteger, ReadReal and ReadLineEnd, and the token
// reading beneath them: TakeByte, SkipSeparators, CollectToken.
#include "console/conversions.h"
#include "console/stream_internal.h"

bool TakeByte(TextStream* stream, Text* token, int32_t limit) {
  if (BufferExhausted(stream)) return false;
  if (token->length < limit) token->bytes[token->length++] = stream->data[stream->position];
  stream->position += 1;
  if (BufferExhausted(stream)) stream->transfer(stream);
  return true;
}

bool SkipSeparators(TextStream* stream) {
  Text scratch;
  scratch.length = 0;
  for (;;) {
    if (BufferExhausted(stream)) return false;
    if (!IsSeparator(stream->data[stream->position])) return true;
    TakeByte(stream, &scratch, 0);  // limit 0: the separator is dropped
  }
}

void CollectToken(TextStream* stream, Text* token, int32_t limit) {
  for (;;) {
    if (!TakeByte(stream, token, limit)) return;
    if (token->length >= limit) return;
    if (BufferExhausted(stream) || IsSeparator(stream->data[stream->position])) return;
  }
}

namespace {

// Steps 2 to 4 of every number read: the next token, empty at end of input.
void ReadToken(TextStream* stream, Text* token) {
  if (BufferExhausted(stream)) RefillBuffer(stream);
  token->length = 0;
  if (SkipSeparators(stream)) CollectToken(stream, token, TextCapacity);
}

}  // namespace

int32_t ReadInteger(TextStream* stream) {
  if (PendingIoError != 0) return 0;
  if (!OpenForInput(stream)) return 0;
  Text token;
  ReadToken(stream, &token);
  int32_t errorPosition = 0;
  int32_t value = ParseInteger(token, &errorPosition);
  // Replaces a code that a refill recorded during this read.
  if (errorPosition != 0) PendingIoError = IoMalformedNumber;
  return value;
}

Extended ReadReal(TextStream* stream) {
  if (PendingIoError != 0) return ExtZero;
  if (!OpenForInput(stream)) return ExtZero;
  Text token;
  ReadToken(stream, &token);
  int32_t errorPosition = 0;
  Extended value = ParseReal(token, &errorPosition);
  if (errorPosition != 0) PendingIoError = IoMalformedNumber;
  return value;
}

// Consumes through the next LF, CR LF or lone CR; a CR LF may be split
// across two refills.  With an exhausted buffer it waits for a new line.
void ReadLineEnd(TextStream* stream) {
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
