// Frame records linked by the back chain, as the processors whose own
// runtime/processor_CODE.h includes this keep them: word 0 of a record
// names the caller's record, and the frame pointer holds the stack pointer
// after the prologue, whose word 0 names the routine's own record.  The
// processor's header defines the record (where its return point lies) and
// FrameRecordAt before including this.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// Before the prologue has set the frame pointer, or in a routine that
// allocates no frame, it is the caller's, and names the caller's record.
inline const FrameRecord* InterruptedFrameRecord(uintptr_t framePointer) {
  if (framePointer == 0 || !OsOnStartupStack(framePointer, sizeof(uintptr_t))) return nullptr;
  return *reinterpret_cast<const FrameRecord* const*>(framePointer);
}

inline const FrameRecord* CallerRecord(const FrameRecord* record) {
  return reinterpret_cast<const FrameRecord*>(record->link);
}

// The caller's frame pointer is its stack pointer, the address of this record.
inline uintptr_t CallerFramePointer(const FrameRecord* record) { return reinterpret_cast<uintptr_t>(record); }

inline void SetCallerRecord(FrameRecord* record, const FrameRecord* caller) {
  record->link = reinterpret_cast<uintptr_t>(caller);
}
