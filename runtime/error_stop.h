// The one road by which every run-time error ends the program.
#pragma once

#include <cstdint>

#include "runtime/frame_record.h"

// Set by the stop alone, all zero until then: a normal end leaves them so.
extern uint16_t ErrorCode;               // the number printed in the report
extern uint16_t ExitStatus;              // the process exit status
extern uintptr_t ErrorLocation;          // code address of the error; 0: no error, no report
extern const FrameRecord* ErrorFrame;    // where the report's back-trace starts

// Records the code (as ErrorCode and ExitStatus), the location and the frame,
// then runs the end sequence (ProgramEnd).  Called by CheckIo and by the
// trap resumption; called again while the end sequence runs, it starts that
// sequence anew.
[[noreturn]] void RunTimeErrorStop(uint16_t code, uintptr_t location, const FrameRecord* frame);
