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

// The separator is consumed as TakeByte consumes it, without a token.
// Out of line: a read first asks TokenByteNext.
[[gnu::noinline]] bool SkipSeparators(TextStream* stream) {
  for (;;) {
    if (BufferExhausted(stream)) return false;
    if (!IsSeparator(stream->data[stream->position])) return true;
    stream->position += 1;
    if (BufferExhausted(stream)) stream->transfer(stream);
  }
}

namespace {

// SkipSeparators, with its common case, a token byte at `position`, first.
inline bool TokenByteNext(TextStream* stream) {
  if (!BufferExhausted(stream) && !IsSeparator(stream->data[stream->position])) return true;
  return SkipSeparators(stream);
}

// TakeByte after TakeByte over the buffered bytes: those up to the next
// separator, the end of the buffer or the limit are appended in one loop.
// True when the buffer ran out with the token still open.
[[gnu::always_inline]] inline bool CollectBuffered(TextStream* stream, Text* token, int32_t limit) {
  const uint8_t* from = stream->data + stream->position;
  int32_t count = stream->fillLevel - stream->position;
  const int32_t room = limit - token->length;
  if (count > room) count = room;
  uint8_t* to = token->bytes + token->length;
  int32_t taken = 1;  // the first byte is taken as it is, as TakeByte takes it
  to[0] = from[0];
  while (taken < count && !IsSeparator(from[taken])) {
    to[taken] = from[taken];
    ++taken;
  }
  token->length = static_cast<uint8_t>(token->length + taken);
  stream->position += taken;
  return BufferExhausted(stream);
}

// The refill TakeByte makes when the last byte is taken, and the token
// going on in the new block.
[[gnu::noinline]] void CollectAcrossRefills(TextStream* stream, Text* token, int32_t limit) {
  do {
    stream->transfer(stream);
    if (token->length >= limit) return;
    if (BufferExhausted(stream) || IsSeparator(stream->data[stream->position])) return;
  } while (CollectBuffered(stream, token, limit));
}

}  // namespace

// A token that ends inside the buffer, as every token does but one in a
// block, keeps nothing across a call.
void CollectToken(TextStream* stream, Text* token, int32_t limit) {
  if (token->length >= limit) {  // the byte is taken and dropped
    TakeByte(stream, token, limit);
    return;
  }
  if (BufferExhausted(stream)) return;
  if (CollectBuffered(stream, token, limit)) CollectAcrossRefills(stream, token, limit);
}

namespace {

// Steps 3 and 4 of a number read, after the refill of step 2: the next
// token, empty at end of input.  True when the token had to be cut: a token
// byte follows its last one.  Such a token is no number, whatever its first
// bytes say.
[[gnu::always_inline]] inline bool GatherToken(TextStream* stream, Text* token) {
  token->length = 0;
  if (SkipSeparators(stream)) CollectToken(stream, token, TextCapacity);
  return token->length == TextCapacity && !BufferExhausted(stream) &&
         !IsSeparator(stream->data[stream->position]);
}

// Steps 2 to 4.
[[gnu::always_inline]] inline bool ReadToken(TextStream* stream, Text* token) {
  if (BufferExhausted(stream)) RefillBuffer(stream);
  return GatherToken(stream, token);
}

}  // namespace

int32_t ReadInteger(TextStream* stream) {
  if (PendingIoError != 0) return 0;
  if (!OpenForInput(stream)) return 0;
  Text token;
  bool cut = ReadToken(stream, &token);
  int32_t errorPosition = 0;
  int32_t value = ParseInteger(token, &errorPosition);
  // Replaces a code that a refill recorded during this read.
  if (errorPosition != 0 || cut) {
    PendingIoError = IoMalformedNumber;
    return 0;
  }
  return value;
}

namespace {

// What ReadReal's conversions give beside the value, and the token it
// gathers across refills: in static storage, as the streams are (a read is
// never entered while another runs), so that the frame of every read of a
// real holds nothing the stack guard must watch.
int32_t RealTokenLength;
int32_t RealErrorPosition;
Text GatheredRealToken;
bool GatheredRealTokenCut;

// The token of a read of a real gathered as a text, refilling as it goes.
GatheredToken GatherRealToken(void* reader) {
  TextStream* const stream = static_cast<TextStream*>(reader);
  GatheredRealTokenCut = GatherToken(stream, &GatheredRealToken);
  return {GatheredRealToken.bytes, GatheredRealToken.bytes + GatheredRealToken.length};
}

}  // namespace

// A token that ends inside the buffer, at a separator before its 256th
// byte, as every token does but one in a block, is converted where it
// lies: the bytes CollectToken would take, with no refill on the way.  Any
// other the conversion has gathered as a text first, and converts that:
// one call for both, so that a fault in it is reported at the same place
// and with the same frames wherever the block ended.
Extended ReadReal(TextStream* stream) {
  if (PendingIoError != 0) return ExtZero;
  if (!OpenForInput(stream)) return ExtZero;
  if (BufferExhausted(stream)) RefillBuffer(stream);
  GatheredRealTokenCut = false;
  const bool tokenByte = TokenByteNext(stream);
  const uint8_t* const from = stream->data + stream->position;
  const int32_t buffered = tokenByte ? stream->fillLevel - stream->position : 0;
  Extended value = ParseRealToken(from, from + (buffered < TextCapacity ? buffered : TextCapacity),
                                  GatherRealToken, stream, &RealTokenLength, &RealErrorPosition);
  stream->position += RealTokenLength;
  // The conversion runs on a cut token too: a fault it raises, or one left
  // pending by an earlier store, stops the program before the cut is judged,
  // as it comes before any character after a number.
  if (RealErrorPosition != 0 || GatheredRealTokenCut) {
    PendingIoError = IoMalformedNumber;
    return ExtZero;
  }
  return value;
}

// Consumes through the next LF, CR LF or lone CR; a CR LF may be split
// across two refills.  With an exhausted buffer it waits for a new line.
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
