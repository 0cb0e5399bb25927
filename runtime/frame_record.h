// The frame records that every active call leaves on the stack, as the
// frame pointer chains them: the back-trace walks them, CheckIo and the
// trap resumption name the one at which it starts.
#pragma once

#include <cstdint>

// At the address the frame pointer holds: the caller's frame pointer, then
// the return point into the caller.  Start-up gives the main routine a link
// of 0, which ends every walk.
struct FrameRecord {
  const FrameRecord* link;
  uintptr_t returnPoint;
};
