// The input operations, ReadInteger, ReadReal and ReadLineEnd, and the one
// token reading beneath both number reads.  A byte of a token or a
// separator before it is taken from the buffer, and the buffer refilled the
// moment its last byte is taken: a refill that delivers nothing leaves it
// exhausted, which ends the token.
#include "console/conversions.h"
#include "console/stream_internal.h"

#include <bit>
#include <cstring>

namespace {

// Skips TAB, LF, CR and SPACE, across refills.  True when a token byte is
// next, false when input ended first.  The refill comes before the next
// byte is looked at: the same reads as a refill the moment the last byte is
// taken, since nothing comes between, and the one refill also serves the
// read that begins at an exhausted buffer.
[[gnu::always_inline]] inline bool SkipSeparators(TextStream* stream) {
  for (;;) {
    if (BufferExhausted(stream)) {
      RefillBuffer(stream);
      if (BufferExhausted(stream)) return false;
    }
    if (!IsSeparator(stream->data[stream->position])) return true;
    stream->position += 1;
  }
}

// A token's bytes are looked at a register's width at a time.
typedef uintptr_t Word;
constexpr int32_t WordBytes = sizeof(Word);
constexpr Word EachByte = ~Word(0) / 0xFF;  // 0x0101...01

// A flag, the top bit, on each byte of `word` that is at most SPACE, as
// every separator is: the low seven bits plus 0x5F reach the top bit when
// they are above SPACE, and no byte's sum carries into the next one.
[[gnu::always_inline]] inline Word AtMostSpace(Word word) {
  const Word aboveSpace = (word & EachByte * 0x7F) + EachByte * (0x80 - (' ' + 1));
  return ~(aboveSpace | word) & EachByte * 0x80;
}

// The index of the first byte in memory that carries a flag (at least one does).
[[gnu::always_inline]] inline int32_t FirstFlagged(Word flags) {
  if constexpr (std::endian::native == std::endian::little) return std::countr_zero(flags) / 8;
  return std::countl_zero(flags) / 8;
}

// The token bytes at `from` up to the first separator or `count` bytes,
// copied to `to`; their count is returned.  A word at a time while a whole
// word is left: the first byte at most SPACE is the token's end when it is
// a separator; any other (a control byte) is a token byte, and the search
// goes on behind it.
[[gnu::always_inline]] inline int32_t CopyTokenBytes(const uint8_t* from, uint8_t* to, int32_t count) {
  int32_t taken = 0;
  while (count - taken >= WordBytes) {
    Word word;
    memcpy(&word, from + taken, WordBytes);
    memcpy(to + taken, &word, WordBytes);
    const Word low = AtMostSpace(word);
    if (low == 0) {
      taken += WordBytes;
      continue;
    }
    taken += FirstFlagged(low);
    if (IsSeparator(from[taken])) return taken;
    taken += 1;
  }
  while (taken < count && !IsSeparator(from[taken])) {
    to[taken] = from[taken];
    taken += 1;
  }
  return taken;
}

// The token's bytes in the buffer from `position`, up to the next
// separator, the end of the buffer or `room` bytes, appended at `to` and
// taken; their count is returned.
[[gnu::always_inline]] inline int32_t TakeBuffered(TextStream* stream, uint8_t* to, int32_t room) {
  int32_t count = stream->fillLevel - stream->position;
  if (count > room) count = room;
  const int32_t taken = CopyTokenBytes(stream->data + stream->position, to, count);
  stream->position += taken;
  return taken;
}

// What a number read converts: the next token, empty at end of input, of at
// most TextCapacity bytes; the separator after it stays unread.  Taking the
// token's last buffered byte refills the buffer at once (with a console, a
// wait for the next line), and the token goes on in the new block.  True
// when the token had to be cut: a token byte follows its last one.  Such a
// token is no number, whatever its first bytes say.
[[gnu::always_inline]] inline bool ReadToken(TextStream* stream, Text* token) {
  int32_t length = 0;
  if (SkipSeparators(stream)) {
    length = TakeBuffered(stream, token->bytes, TextCapacity);
    while (BufferExhausted(stream)) [[unlikely]] {
      RefillBuffer(stream);
      if (length == TextCapacity || BufferExhausted(stream) || IsSeparator(stream->data[stream->position]))
        break;
      length += TakeBuffered(stream, token->bytes + length, TextCapacity - length);
    }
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
  int32_t errorPosition = 0;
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
