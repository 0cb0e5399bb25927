// The runtime's 32-bit ARM frame records (armel, armhf), as the frame
// pointer (fp, r11) chains them in ARM code; its routines in assembly are
// in runtime/processor_arm.S, in C++ in runtime/processor_arm.cpp.  The
// program is built as ARM code (-marm), not Thumb: GCC's Thumb frame
// pointer (r7) lies below the locals, at a distance from the saved pair
// that varies with the frame, where in ARM code fp always names the slot of
// the saved lr, with the caller's fp just below it.
#pragma once

#include <cstdint>

// fp names the saved lr; the caller's fp is the word below.  A routine that
// calls nothing pushes only the caller's fp, and fp names it.
inline constexpr uintptr_t FrameRecordBelow = 4;
#include "runtime/frame_record_below_frame_pointer.h"
