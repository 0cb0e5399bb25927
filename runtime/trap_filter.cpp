#include "runtime/traps.h"

PendingTrap PendingTraps[PendingTrapLimit];
uint8_t PendingTrapCount;

uintptr_t TrapFilter(const OsFault* fault) {
  const TrapTableRow* row = FindTrap(fault->exceptionCode);
  if (row == nullptr) return 0;
  if (fault->frameAtFault == 0) return 0;
  // Sixteen records pending means faults are nesting without end: let the
  // system end the process.
  if (PendingTrapCount >= PendingTrapLimit) return 0;
  PendingTrap* slot = &PendingTraps[PendingTrapCount];
  slot->location = fault->instruction;
  slot->code = row->code;
  slot->resetUnit = row->resetUnit;
  PendingTrapCount = static_cast<uint8_t>(PendingTrapCount + 1);
  return reinterpret_cast<uintptr_t>(&TrapResume);
}
