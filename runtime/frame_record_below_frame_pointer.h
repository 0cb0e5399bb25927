// Frame records just below the address the frame pointer holds, as riscv64
// (s0) and 32-bit ARM code (fp) keep them: the caller's frame pointer, then
// the return point.  The processor's header defines FrameRecordBelow, the
// distance from the frame pointer down to the record, before including
// this; the link is that far above the caller's record.
//
// A routine that calls nothing saves only the caller's frame pointer, in
// the slot where the others keep their return point: a word there that is
// a frame address above the frame pointer (no code address is) names the
// caller's record, as on a processor where such a routine keeps no record
// of its own.
#pragma once

#include <cstdint>

#include "platform/platform.h"

struct FrameRecord {
  uintptr_t link;
  uintptr_t returnPoint;
};

inline const FrameRecord* RecordBelow(uintptr_t framePointer) {
  return framePointer == 0 ? nullptr : reinterpret_cast<const FrameRecord*>(framePointer - FrameRecordBelow);
}

inline const FrameRecord* FrameRecordAt(const void* frameAddress) {
  return RecordBelow(reinterpret_cast<uintptr_t>(frameAddress));
}

inline const FrameRecord* InterruptedFrameRecord(uintptr_t framePointer) {
  const FrameRecord* record = RecordBelow(framePointer);
  if (record == nullptr || !OsOnStartupStack(reinterpret_cast<uintptr_t>(record), sizeof *record))
    return record;
  uintptr_t saved = record->returnPoint;
  if (saved > framePointer && OsOnStartupStack(saved - FrameRecordBelow, sizeof *record))
    return RecordBelow(saved);
  return record;
}

inline const FrameRecord* CallerRecord(const FrameRecord* record) { return RecordBelow(record->link); }

inline uintptr_t CallerFramePointer(const FrameRecord* record) { return record->link; }

inline void SetCallerRecord(FrameRecord* record, const FrameRecord* caller) {
  record->link = caller == nullptr ? 0 : reinterpret_cast<uintptr_t>(caller) + FrameRecordBelow;
}
