// The runtime's s390x frame records, as the back chain links them (the
// program is built with -mbackchain).  Its routines in assembly:
// runtime/processor_s390x.S.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// A routine's record is the 160-byte area at the stack pointer it was
// entered with (its caller's): word 0 is the caller's back chain, which
// names the caller's record; the routine's prologue saves r14, its return
// point, at offset 112.  __builtin_frame_address(0) gives that address.
struct FrameRecord {
  uintptr_t link;
  uintptr_t savedRegisters[13];  // r2 to r13 and what precedes them
  uintptr_t returnPoint;
};
static_assert(__builtin_offsetof(FrameRecord, returnPoint) == 112, "r14's slot in the save area");

inline const FrameRecord* FrameRecordAt(const void* frameAddress) {
  return static_cast<const FrameRecord*>(frameAddress);
}

// r11 is the frame pointer.
#include "runtime/frame_record_back_chain.h"
