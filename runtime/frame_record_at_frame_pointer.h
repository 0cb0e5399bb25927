// Frame records at the address the frame pointer holds, for the rows of
// cmake/processor.cmake whose RECORD is at: the caller's frame pointer,
// then the return point into the caller.  The link names the caller's
// record itself.
#pragma once

#include <cstdint>

struct FrameRecord {
  uintptr_t link;
  uintptr_t returnPoint;
};

inline const FrameRecord* FrameRecordAt(const void* frameAddress) {
  return static_cast<const FrameRecord*>(frameAddress);
}

inline const FrameRecord* InterruptedFrameRecord(uintptr_t framePointer) {
  return reinterpret_cast<const FrameRecord*>(framePointer);
}

inline const FrameRecord* CallerRecord(const FrameRecord* record) {
  return reinterpret_cast<const FrameRecord*>(record->link);
}

inline uintptr_t CallerFramePointer(const FrameRecord* record) { return record->link; }

inline void SetCallerRecord(FrameRecord* record, const FrameRecord* caller) {
  record->link = reinterpret_cast<uintptr_t>(caller);
}
