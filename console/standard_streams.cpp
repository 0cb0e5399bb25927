// The four standard streams and PendingIoError, bound once at start-up.
#include "console/stream_internal.h"

#include "platform/platform.h"

TextStream InputStream;
TextStream OutputStream;
TextStream ReportStream;
TextStream ErrorStream;

uint16_t PendingIoError;

namespace {

void BindStream(TextStream* stream, OsHandle handle, StreamMode mode, StreamRoutine transfer,
                LineEndHook lineEndHook) {
  stream->osHandle = 0;
  stream->mode = Closed;
  stream->capacity = StreamBufferSize;
  stream->position = 0;
  stream->fillLevel = 0;
  stream->transfer = nullptr;
  stream->lineEndHook = NoLineEndHook;
  for (int32_t i = 0; i < StreamBufferSize; ++i) stream->data[i] = 0;

  stream->osHandle = handle;
  stream->mode = mode;
  stream->transfer = transfer;
  stream->lineEndHook = lineEndHook;
}

}  // namespace

// The handles are not tested: a bad one shows as the first failed read or
// write on it.
void BindStandardStreams() {
  OsHandle input = OsStandardHandle(OsStandardInput);
  OsHandle output = OsStandardHandle(OsStandardOutput);
  OsHandle error = OsStandardHandle(OsStandardError);

  BindStream(&InputStream, input, Reading, RefillBuffer, NoLineEndHook);
  // Both writers drain at every line end, so whole lines reach standard
  // output in the order their line ends are written.
  BindStream(&OutputStream, output, Writing, DrainBuffer, DrainAtLineEnd);
  BindStream(&ReportStream, output, Writing, DrainBuffer, DrainAtLineEnd);
  BindStream(&ErrorStream, error, Writing, DrainBuffer, DrainAtLineEnd);

  PendingIoError = 0;
}

bool IsCharacterDevice(OsHandle handle) { return OsIsCharacterDevice(handle); }
