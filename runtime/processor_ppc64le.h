// The runtime's ppc64el frame records, as the back chain links them (every
// frame's first word names the frame below it).  Its routines in assembly:
// runtime/processor_ppc64le.S.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// A routine's record is the header of the frame at the stack pointer it
// was entered with (its caller's): word 0 is the caller's back chain, which
// names the caller's record; the routine's prologue saves lr, its return
// point, at offset 16.  r31, the frame pointer, holds the stack pointer
// after the prologue, whose back chain names the routine's record; so does
// __builtin_frame_address(0).
struct FrameRecord {
  uintptr_t link;
  uintptr_t conditionRegister;
  uintptr_t returnPoint;
};
static_assert(__builtin_offsetof(FrameRecord, returnPoint) == 16, "lr's slot in the frame header");

inline const FrameRecord* FrameRecordAt(const void* frameAddress) {
  return *static_cast<const FrameRecord* const*>(frameAddress);
}

// r31 is the frame pointer.  A routine that calls nothing keeps its return
// point in lr, not in its record: the trap handling gives the frame above it.
#include "runtime/frame_record_back_chain.h"
