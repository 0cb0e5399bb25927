// The runtime's x86-64 and i386 frame records, as the frame pointer (rbp,
// ebp) chains them.  Its routines in assembly: runtime/processor_x86.S.
#pragma once

#include <cstdint>

#include "runtime/frame_record_at_frame_pointer.h"
