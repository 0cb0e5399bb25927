// The frame records that every active call leaves on the stack, chained
// from the innermost call outwards: the back-trace walks them, CheckIo and
// the trap resumption name the one at which it starts.
#pragma once

#include <cstdint>

// The header of the processor's shape (its row's RECORD) lays out its
// record, which holds the link to the caller's record (a word as the
// processor stores it) and the return point into the caller, and gives:
//
//   const FrameRecord* FrameRecordAt(const void* frameAddress);
//       the record of the running routine, from __builtin_frame_address(0);
//       used through STAKECALC_OWN_FRAME_RECORD(), in the routine itself (a
//       macro, which a processor may define otherwise: mips64el names the
//       record from the stack pointer the routine was entered with)
//   const FrameRecord* InterruptedFrameRecord(uintptr_t framePointer);
//       the record of an interrupted routine, from its frame-pointer
//       register as the trap path hands it on; may be its caller's for a
//       routine that keeps none
//   const FrameRecord* CallerRecord(const FrameRecord* record);
//       the caller's record, null for a link of 0 (or, on mips64el, where
//       the return point's routine is not one the walk can read)
//   uintptr_t CallerFramePointer(const FrameRecord* record);
//       what the caller's frame-pointer register holds, as the trap path
//       hands it on (mips64el: the record itself)
//   void SetCallerRecord(FrameRecord* record, const FrameRecord* caller);
//
// A caller's record lies above those of the calls it makes.  Start-up gives
// the main routine's record a link of 0, which ends every walk.
#include "runtime/processor.h"

#ifndef STAKECALC_OWN_FRAME_RECORD
#define STAKECALC_OWN_FRAME_RECORD() FrameRecordAt(__builtin_frame_address(0))
#endif
