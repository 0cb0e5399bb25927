// Delivery of a fault the software extended format left pending, through
// the trap path a processor fault takes: the format's delivery, which
// start-up installs.
#include "extended/extended.h"
#include "platform/platform.h"
#include "runtime/frame_record.h"
#include "runtime/traps.h"

// Like CheckIo: the own return point is the location, in the routine whose
// operation delivers, and that routine's frame pointer its frame.
void DeliverSoftFault() {
  const FrameRecord* own = STAKECALC_OWN_FRAME_RECORD();
  if (SoftPendingFault == SoftFaultNone) return;
  OsRaiseFault(ExceptionCodeOfSoftFault(SoftPendingFault), own->returnPoint, CallerFramePointer(own));
}
