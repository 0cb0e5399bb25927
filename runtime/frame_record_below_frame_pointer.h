// Frame records just below the address the frame pointer holds: the
// caller's frame pointer, then the return point, for the rows of
// cmake/processor.cmake whose RECORD is below-N.  The build defines
// STAKECALC_FRAME_RECORD_BELOW, N, the distance from the frame pointer down
// to the record; the link is that far above the caller's record.
//
// A routine that calls nothing saves only the caller's frame pointer, in
// the slot where the others keep their return point: a word there that is
// a frame address above the frame pointer (no code address is) names the
// caller's record, as on a processor where such a routine keeps no record
// of its own.
#pragma once

#include <cstdint>

#include "platform/platform.h"

#ifndef STAKECALC_FRAME_RECORD_BELOW
#error "the build names the distance of the frame record below the frame pointer (cmake/processor.cmake)"
#endif
inline constexpr uintptr_t FrameRecordBelow = STAKECALC_FRAME_RECORD_BELOW;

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
