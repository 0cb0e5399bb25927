// Buffered text streams on the standard handles: the record and the
// operations the dialogue and the run-time error report call.
//
// A TextStream couples one OS handle with a mode and a 256-byte buffer held
// inside the record.  Output goes to the handle when the buffer is full and
// at every line end; input is fetched in blocks of up to 256 bytes and taken
// apart into number tokens separated by TAB, LF, CR and SPACE.
//
// No operation stops the program.  A failure is recorded as a code in
// PendingIoError; while a code is pending every operation returns at once
// and does nothing (reads return 0).  The caller's check after the statement
// decides what a pending code means (runtime/check_io.h).
//
// Codes: 101 short write, 103 stream not open, 104 not open for input,
// 105 not open for output, 106 malformed number, or a Windows error code
// through MapOsError.
//
// Beneath the operations: the codes, the refill and the mode rule are
// console's own (console/stream_internal.h); the put loop and the token
// reading are in the operations' sources (stream_write.cpp,
// stream_read.cpp).  The drain is here, for the line end's sake (below).
#pragma once

#include <cstdint>
#include <cstring>

#include "console/decimal_digits.h"
#include "console/text.h"
#include "extended/extended.h"
#include "platform/platform.h"

enum StreamMode : int32_t {
  Closed = 0xD7B0,
  Reading = 0xD7B1,
  Writing = 0xD7B2,
  Appending = 0xD7B4,  // output at the end of a file; no stream here is ever in it
};

enum : int32_t { StreamBufferSize = 256 };

struct TextStream;
typedef void (*StreamRoutine)(TextStream* stream);

// What a line end does once its CR LF is in the buffer.  The one hook there
// is, the drain, is taken inline (WriteLineEnd), so the record says only
// whether the stream has it.
enum LineEndHook : int32_t {
  NoLineEndHook = 0,   // InputStream: it writes no line ends
  DrainAtLineEnd = 1,  // the writing standard streams
};

struct TextStream {
  OsHandle osHandle;
  StreamMode mode;
  int32_t capacity;         // bytes of data every path may use: StreamBufferSize
  int32_t position;         // reading: next byte; writing: bytes waiting
  int32_t fillLevel;        // reading: valid bytes in data
  StreamRoutine transfer;   // DrainBuffer, which the put loop calls when the
                            // buffer is full; RefillBuffer for a reading
                            // stream, which the reads call by name, inline
  LineEndHook lineEndHook;  // DrainAtLineEnd for the writing streams
  uint8_t data[StreamBufferSize];
};

// The four standard streams, bound once at start-up and never closed.
// OutputStream and ReportStream share standard output with buffers of their
// own; both drain at every line end, so whole lines keep their order.
extern TextStream InputStream;   // standard input: the dialogue's reads
extern TextStream OutputStream;  // standard output: the dialogue's lines
extern TextStream ReportStream;  // standard output: the run-time error report
extern TextStream ErrorStream;   // standard error: written by nothing

extern uint16_t PendingIoError;

// Binds the four standard streams to the process's standard handles and
// clears PendingIoError.  Run once at start-up, before the dialogue.
void BindStandardStreams();

// True when the handle is a console (a character device).
bool IsCharacterDevice(OsHandle handle);

// ---- The seven operations ---------------------------------------------------
//
// Output has one common case: `count` bytes that fit in the room left of a
// stream open for writing, with nothing pending, go straight into its
// buffer.  WriteText, WriteLineEnd and WriteInteger take it inline; anything
// else (a field, a drain on the way, a wrong mode, a pending code) goes to
// the operation's one routine out of line, which applies the whole rule.
// The dialogue's texts are constants, so each copy has a fixed length.

// Where `count` bytes go in the buffer, taken; null when the common case
// does not hold and nothing is taken.
inline uint8_t* OutputRoom(TextStream* stream, int32_t count) {
  if (PendingIoError != 0 || stream->mode != Writing || count > stream->capacity - stream->position)
    return nullptr;
  uint8_t* const to = stream->data + stream->position;
  stream->position += count;
  return to;
}

// The text, right-aligned in `width` (a width at or below its length adds
// nothing; a text is never cut).
void WriteTextInFull(TextStream* stream, const Text& text, int32_t width);

inline void WriteText(TextStream* stream, const Text& text, int32_t width) {
  if (width <= text.length) {
    if (uint8_t* const to = OutputRoom(stream, text.length)) {
      memcpy(to, text.bytes, text.length);
      return;
    }
  }
  WriteTextInFull(stream, text, width);
}

// The drain, for the line end and the put loop; not for callers of the
// operations.  Hands the `position` buffered bytes to the handle and empties
// the buffer, even when the write failed.  Records the mapped failure code,
// then 101 if fewer bytes went out than were buffered (out of line).  Its
// steps are inline, so that a line end calls the system's write with no
// level between: each call level around a system call costs a mispredicted
// return (bench/README.md).
void RecordDrainFailure(TextStream* stream, OsTransfer write);

[[gnu::always_inline]] inline void DrainBuffer(TextStream* stream) {
  const OsTransfer write = OsWrite(stream->osHandle, stream->data, stream->position);
  if (write.failed || write.count != stream->position) [[unlikely]]
    RecordDrainFailure(stream, write);
  stream->position = 0;
}

// CR LF, then the stream's line-end hook: the writing standard streams
// drain there, so every line reaches its handle at its line end.
void WriteLineEndInFull(TextStream* stream);

inline void WriteLineEnd(TextStream* stream) {
  if (uint8_t* const to = OutputRoom(stream, 2)) {
    to[0] = 13;
    to[1] = 10;
    if (stream->lineEndHook == DrainAtLineEnd) DrainBuffer(stream);
    return;
  }
  WriteLineEndInFull(stream);
}

// The decimal text of `value` (FormatInteger), right-aligned in `width`;
// one in its own width is laid straight into the buffer.
void WriteIntegerInFull(TextStream* stream, int32_t value, int32_t width);

inline void WriteInteger(TextStream* stream, int32_t value, int32_t width) {
  const int32_t length = DecimalLength(value);
  if (width <= length) {
    if (uint8_t* const to = OutputRoom(stream, length)) {
      LayDecimal(to, length, value);
      return;
    }
  }
  WriteIntegerInFull(stream, value, width);
}

// FormatReal's text of `value`, right-aligned in `width`.
void WriteReal(TextStream* stream, Extended value, int32_t width, int32_t decimals, int32_t kind);

// The number reads take the next token of at most 255 bytes and convert it;
// a token that does not convert, or that goes on past its 255th byte, records
// 106 and reads as 0.  The bytes after a cut token stay unread.
int32_t ReadInteger(TextStream* stream);
Extended ReadReal(TextStream* stream);

// Consumes through the next LF, CR LF or lone CR; with an exhausted buffer
// it waits for a new line.  Inline: a line end at the next buffered byte,
// an LF, as every line has after the number read from it.
void ReadLineEndInFull(TextStream* stream);

inline void ReadLineEnd(TextStream* stream) {
  if (PendingIoError == 0 && stream->mode == Reading && stream->position < stream->fillLevel &&
      stream->data[stream->position] == 10) {
    stream->position += 1;
    return;
  }
  ReadLineEndInFull(stream);
}
