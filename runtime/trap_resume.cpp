#include "runtime/error_stop.h"
#include "runtime/float_unit.h"
#include "runtime/traps.h"

#include <atomic>

// TrapResume's body, called with the interrupted frame pointer (the entry,
// in the processor's assembly, runtime/processor_CODE.S, keeps every other
// register as it was).  Nothing here may run a waiting x87 instruction
// before the reset: the unit still holds the fault that was raised.  The
// record's fields are read one by one as integers for that reason.
extern "C" [[noreturn, gnu::noinline, gnu::used]] void TrapResumeStop(uintptr_t framePointer) {
  sig_atomic_t count = PendingTrapCount;
  if (count > 0) PendingTrapCount = --count;
  std::atomic_signal_fence(std::memory_order_acquire);
  const PendingTrap* trap = &PendingTraps[count];
  uintptr_t location = trap->location;
  uint8_t code = trap->code;
  if (trap->resetUnit != 0) ResetFloatingPointUnit();
  RunTimeErrorStop(code, location, InterruptedFrameRecord(framePointer));
}
