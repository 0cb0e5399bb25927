// The back-trace of the run-time error report: one line per frame record.
//
// What `addr2line -f -i -C -e PROGRAM ADDRESS` names at a report's
// addresses.  The first address (the location) is where the program went
// on after the failing statement, not the statement: after a failed check,
// CheckIo's return point, the first instruction after the call, which
// belongs to what follows; after a fault, the instruction that delivered
// it.  A comma in a stake (read at app/stake_dialogue.h:60-62) names the
// wait of line 64 (ExtWaitFaults, extended/extended_x87.h), and so does a
// stake of 1e400 on the x87, which delivers the store's overflow there; the
// software form delivers it at the next step, the running total of line
// 65.  The line after that names the main routine (app/main_routine.cpp:9,
// where the dialogue is inlined).  Each later address is a return point:
// the instruction after a call, named by the line that comes after the
// call where the call ends its line (the start-up routine's ud2 in
// runtime/processor_CODE.S, not its call); the address less 1 names the
// call itself.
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
