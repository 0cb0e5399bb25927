// The runtime's riscv64 frame records, as the frame pointer (s0) chains
// them.  Its routines in assembly: runtime/processor_riscv64.S.
#pragma once

#include <cstdint>

// Just below the address s0 holds (the stack pointer the routine was
// entered with): the caller's s0, then the return point (ra), 16 bytes.  A
// routine that calls nothing saves the caller's s0 at s0 − 8.
inline constexpr uintptr_t FrameRecordBelow = 16;
#include "runtime/frame_record_below_frame_pointer.h"
