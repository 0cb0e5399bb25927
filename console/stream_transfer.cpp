// RefillBuffer, DrainBuffer and MapOsError: the only places that call the
// platform's read and write.
#include "console/stream_internal.h"

#include "platform/platform.h"

uint16_t MapOsError(uint32_t code) {
  // The device errors, write-protect (19) to general failure (31), take the
  // numbers 150..162; a sharing violation (32) counts as access denied.
  if (code >= 19 && code <= 31) return static_cast<uint16_t>(code + 131);
  if (code == 32) return 5;
  return static_cast<uint16_t>(code);
}

void RefillBuffer(TextStream* stream) {
  const OsTransfer read = OsRead(stream->osHandle, stream->data, stream->capacity);
  if (read.failed) PendingIoError = MapOsError(OsLastError());
  stream->fillLevel = read.count;
  stream->position = 0;
}

void DrainBuffer(TextStream* stream) {
  const OsTransfer write = OsWrite(stream->osHandle, stream->data, stream->position);
  if (write.failed) PendingIoError = MapOsError(OsLastError());
  // A partial write is not continued: its bytes are given up with the rest.
  if (write.count != stream->position) PendingIoError = IoShortWrite;
  stream->position = 0;
}
