// The runtime's aarch64 frame records, as the frame pointer (x29) chains
// them.  Its routines in assembly: runtime/processor_aarch64.S.
#pragma once

#include <cstdint>

#include "runtime/frame_record_at_frame_pointer.h"
