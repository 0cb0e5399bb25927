// The back-trace of the run-time error report: one line per frame record.
#pragma once

#include <cstdint>

#include "console/text.h"
#include "console/text_stream.h"
#include "runtime/frame_record.h"

// At most this many records are walked: fewer on a console, where the
// report must stay on the screen.
enum : int32_t {
  BackTraceConsoleLimit = 9,
  BackTraceLimit = 257,
};

// Writes BackTraceLine(return point) and a line end for each record on the
// chain from `frame` outwards whose return point is not 0.  The walk ends at
// a link that does not climb above the record it came from (the main
// routine's 0 among them), after the limit, or at a link it cannot follow:
// one that is not aligned or does not lie on the start-up stack, so that a
// damaged chain ends the walk instead of faulting.  A frame of 0 visits one
// empty record and writes nothing.
void WriteBackTrace(TextStream* stream, const FrameRecord* frame);

// "  0x" and the 8 upper-case hexadecimal digits of the address as the
// executable file records it (OsFileAddress): 12 characters.
void BackTraceLine(uintptr_t address, Text* result);
