// Buffered text streams on the standard handles.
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

struct TextStream {
  OsHandle osHandle;
  StreamMode mode;
  int32_t capacity;           // always StreamBufferSize
  int32_t position;           // reading: next byte; writing: bytes waiting
  int32_t fillLevel;          // reading: valid bytes in data
  StreamRoutine transfer;     // RefillBuffer or DrainBuffer
  StreamRoutine lineEndHook;  // DrainBuffer for writing streams, or none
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

// The seven stream operations.  WriteText, WriteLineEnd, WriteInteger and
// ReadLineEnd take their common case inline (below).
inline void WriteText(TextStream* stream, const Text& text, int32_t width);
inline void WriteLineEnd(TextStream* stream);
inline void WriteInteger(TextStream* stream, int32_t value, int32_t width);
void WriteReal(TextStream* stream, Extended value, int32_t width, int32_t decimals, int32_t kind);
// The number reads take the next token of at most 255 bytes and convert it;
// a token that does not convert, or that goes on past its 255th byte, records
// 106 and reads as 0.  The bytes after a cut token stay unread.
int32_t ReadInteger(TextStream* stream);
Extended ReadReal(TextStream* stream);
inline void ReadLineEnd(TextStream* stream);

// Binds the four standard streams to the process's standard handles and
// clears PendingIoError.  Run once at start-up, before the dialogue.
void BindStandardStreams();

// True when the handle is a console (a character device).
bool IsCharacterDevice(OsHandle handle);

// ---- The common cases, inline -----------------------------------------------
//
// A text in its own width that fits in the room left is one copy, and a
// line end that fits is its two bytes and the hook; the dialogue's texts
// are constants, so each copy has a fixed length.  Anything else (a field,
// a drain on the way, a wrong mode, a pending code) goes to the routine.
// The room is counted from StreamBufferSize, the capacity of every stream
// bound for writing.

void WriteTextInFull(TextStream* stream, const Text& text, int32_t width);
void WriteLineEndInFull(TextStream* stream);

// The drain of a writing stream (stream_internal.h); its steps are here,
// so that a line end drains the standard streams without a call between.
void DrainBuffer(TextStream* stream);
void RecordDrainFailure(TextStream* stream, OsTransfer write);

inline void DrainSteps(TextStream* stream) {
  const OsTransfer write = OsWrite(stream->osHandle, stream->data, stream->position);
  if (write.failed || write.count != stream->position) RecordDrainFailure(stream, write);
  stream->position = 0;
}

inline void WriteText(TextStream* stream, const Text& text, int32_t width) {
  if (PendingIoError == 0 && stream->mode == Writing && width <= text.length &&
      text.length <= StreamBufferSize - stream->position) {
    memcpy(stream->data + stream->position, text.bytes, text.length);
    stream->position += text.length;
    return;
  }
  WriteTextInFull(stream, text, width);
}

inline void WriteLineEnd(TextStream* stream) {
  if (PendingIoError == 0 && stream->mode == Writing && stream->position <= StreamBufferSize - 2) {
    stream->data[stream->position] = 13;
    stream->data[stream->position + 1] = 10;
    stream->position += 2;
    if (stream->lineEndHook == DrainBuffer)
      DrainSteps(stream);
    else if (stream->lineEndHook != nullptr)
      stream->lineEndHook(stream);
    return;
  }
  WriteLineEndInFull(stream);
}

// A number in its own width that fits in the room left, as the bet number
// of every stake prompt, is laid straight into the buffer: the bytes its
// text would put there.
void WriteIntegerInFull(TextStream* stream, int32_t value, int32_t width);

inline void WriteInteger(TextStream* stream, int32_t value, int32_t width) {
  if (PendingIoError == 0 && stream->mode == Writing) {
    const int32_t length = DecimalLength(value);
    if (width <= length && length <= StreamBufferSize - stream->position) {
      LayDecimal(stream->data + stream->position, length, value);
      stream->position += length;
      return;
    }
  }
  WriteIntegerInFull(stream, value, width);
}

// A line that ends at the next buffered byte, an LF, as every line does
// after the number read from it.
void ReadLineEndInFull(TextStream* stream);

inline void ReadLineEnd(TextStream* stream) {
  if (PendingIoError == 0 && stream->mode == Reading && stream->position < stream->fillLevel &&
      stream->data[stream->position] == 10) {
    stream->position += 1;
    return;
  }
  ReadLineEndInFull(stream);
}
