// The runtime's mips64el frame records, as GCC's n64 frames keep them.
// Its routines in assembly: runtime/processor_mips64.S.
//
// A routine's record is the pair its prologue saves at the top of its
// frame: the caller's s8, then ra.  s8, the frame pointer, is set to the
// frame's bottom, at a distance from the record that the routine's own
// prologue fixes (platform/mips64_prologue.h reads it), and the s8 saved is
// the caller's bottom, not its record: going outwards from a record takes
// the prologue of the routine its return point goes back into.  Where that
// prologue is not one the walk can read, the walk ends there.
//
// Everywhere a frame pointer is handed on for the trap path (OsFault's
// frame, ContinueWithFrame, the s8 TrapResume finds), it is the record's
// address itself: the trap handling resolves an interrupted s8 into the
// record (platform/posix_trap_mips64.cpp), as it alone has the interrupted
// pc and ra that a routine in its prologue or one that calls nothing needs.
#pragma once

#include <cstdint>

#include "platform/mips64_prologue.h"

struct FrameRecord {
  uintptr_t link;
  uintptr_t returnPoint;
};

// The running routine's record: just below the stack pointer it was
// entered with, where every routine that calls something saves s8 and ra
// (ra highest).
inline const FrameRecord* FrameRecordBelowEntryStack(const void* entryStack) {
  return reinterpret_cast<const FrameRecord*>(reinterpret_cast<uintptr_t>(entryStack) - sizeof(FrameRecord));
}
#define STAKECALC_OWN_FRAME_RECORD() FrameRecordBelowEntryStack(__builtin_dwarf_cfa())

// The trap path's frame is the record already.
inline const FrameRecord* InterruptedFrameRecord(uintptr_t framePointer) {
  return reinterpret_cast<const FrameRecord*>(framePointer);
}

inline const FrameRecord* CallerRecord(const FrameRecord* record) {
  return reinterpret_cast<const FrameRecord*>(Mips64RecordAt(record->link, record->returnPoint));
}

inline uintptr_t CallerFramePointer(const FrameRecord* record) {
  return reinterpret_cast<uintptr_t>(CallerRecord(record));
}

// For a caller whose routine keeps its record at its frame pointer (a frame
// of 16 bytes), as the runtime tests' chains are made.
inline void SetCallerRecord(FrameRecord* record, const FrameRecord* caller) {
  record->link = reinterpret_cast<uintptr_t>(caller);
}
