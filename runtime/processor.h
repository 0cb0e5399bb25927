// The processor-specific pieces of the runtime, chosen by the build from
// cmake/processor.cmake: the layout of its frame records, the shared header
// of its row's RECORD shape or its own runtime/processor_CODE.h, and the
// few routines written in its assembly, runtime/processor_CODE.S, in its
// calling convention:
//
//   CheckIo               (runtime/check_io.h) one load and a test; when a
//                         code is pending, a jump into CheckIoStop with the
//                         caller's frame and return point as they are
//   CallMainRoutine       (runtime/startup.cpp) the frame pointer cleared,
//                         then the call of MainRoutine, so that the
//                         outermost record's link is 0
//   TrapResume            (runtime/traps.h) the entry of the resumption:
//                         TrapResumeStop called with the interrupted frame
//                         pointer, on a stack aligned for the call
#pragma once

#ifndef STAKECALC_FRAME_RECORD_HEADER
#error "the build names the header of the processor's frame records (cmake/processor.cmake)"
#endif
#include STAKECALC_FRAME_RECORD_HEADER
