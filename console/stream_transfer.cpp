// MapOsError, and the failure recording of the two transfers out of line.
// The transfers' own steps are inline, RefillBuffer in stream_internal.h and
// DrainBuffer in text_stream.h: the only calls of the platform's read and
// write.
#include "console/stream_internal.h"

#include "platform/platform.h"

uint16_t MapOsError(uint32_t code) {
  // The device errors, write-protect (19) to general failure (31), take the
  // numbers 150..162; a sharing violation (32) counts as access denied.
  if (code >= 19 && code <= 31) return static_cast<uint16_t>(code + 131);
  if (code == 32) return 5;
  return static_cast<uint16_t>(code);
}

void RecordOsFailure() { PendingIoError = MapOsError(OsLastError()); }

void RecordDrainFailure(TextStream* stream, OsTransfer write) {
  if (write.failed) RecordOsFailure();
  // A partial write is not continued: its bytes are given up with the rest.
  if (write.count != stream->position) PendingIoError = IoShortWrite;
}
