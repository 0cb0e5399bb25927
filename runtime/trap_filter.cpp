#include "runtime/traps.h"

#include <atomic>

PendingTrap PendingTraps[PendingTrapLimit];
volatile sig_atomic_t PendingTrapCount;

uintptr_t TrapFilter(const OsFault* fault) {
  const TrapTableRow* row = FindTrap(fault->exceptionCode);
  if (row == nullptr) return 0;
  if (fault->frameAtFault == 0) return 0;
  // Sixteen records pending means faults are nesting without end: let the
  // system end the process.
  const sig_atomic_t count = PendingTrapCount;
  if (count >= PendingTrapLimit) return 0;
  PendingTrap* slot = &PendingTraps[count];
  slot->location = fault->instruction;
  slot->code = row->code;
  slot->resetUnit = row->resetUnit;
  std::atomic_signal_fence(std::memory_order_release);
  PendingTrapCount = count + 1;
  return reinterpret_cast<uintptr_t>(&TrapResume);
}
