#include "runtime/check_io.h"

#include "console/text_stream.h"
#include "runtime/error_stop.h"

// CheckIo's slow path, entered by a jump, so that this frame stands in
// CheckIo's place: its return point is the statement's location and its
// link the record of the routine that ran the statement.
extern "C" [[noreturn, gnu::noinline, gnu::used]] void CheckIoStop() {
  const FrameRecord* own = STAKECALC_OWN_FRAME_RECORD();
  uint16_t code = PendingIoError;
  PendingIoError = 0;
  RunTimeErrorStop(code, own->returnPoint, CallerRecord(own));
}
