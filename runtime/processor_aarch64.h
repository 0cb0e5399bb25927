// The runtime's aarch64 pieces: frame records as the frame pointer (x29)
// chains them, and the routines written in assembly.
#pragma once

#include <cstdint>

#include "runtime/asm_symbols.h"

// At the address x29 holds: the caller's x29, then the return point (the
// x30 the routine was entered with).
struct FrameRecord {
  uintptr_t link;
  uintptr_t returnPoint;
};

inline const FrameRecord* FrameRecordAt(const void* frameAddress) {
  return static_cast<const FrameRecord*>(frameAddress);
}

inline const FrameRecord* InterruptedFrameRecord(uintptr_t framePointer) {
  return reinterpret_cast<const FrameRecord*>(framePointer);
}

inline const FrameRecord* CallerRecord(const FrameRecord* record) {
  return reinterpret_cast<const FrameRecord*>(record->link);
}

inline uintptr_t CallerFramePointer(const FrameRecord* record) { return record->link; }

inline void SetCallerRecord(FrameRecord* record, const FrameRecord* caller) {
  record->link = reinterpret_cast<uintptr_t>(caller);
}

// CheckIo: one load and a test, and a branch into CheckIoStop with x29 and
// x30 as the caller left them, so that its frame stands in CheckIo's place.
// x16 is the scratch register calls may clobber.
#define STAKECALC_CHECK_IO_ASSEMBLY                                       \
  STAKECALC_ASM_BEGIN(STAKECALC_ASM_NAME(CheckIo))                        \
  "adrp x16, " STAKECALC_ASM_NAME(PendingIoError) "\n\t"                  \
  "ldrh w16, [x16, :lo12:" STAKECALC_ASM_NAME(PendingIoError) "]\n\t"     \
  "cbnz w16, 1f\n\t"                                                      \
  "ret\n"                                                                 \
  "1:\n\t"                                                                \
  "b " STAKECALC_ASM_NAME(CheckIoStop)                                    \
  STAKECALC_ASM_END(STAKECALC_ASM_NAME(CheckIo))

// CallMainRoutine: x29 cleared, then the call.  The stack pointer is
// always 16-byte aligned here.
#define STAKECALC_CALL_MAIN_ROUTINE_ASSEMBLY                              \
  STAKECALC_ASM_BEGIN(STAKECALC_ASM_NAME(CallMainRoutine))                \
  "mov x29, #0\n\t"                                                       \
  "bl " STAKECALC_ASM_NAME(MainRoutine) "\n\t"                            \
  "udf #0"                                                                \
  STAKECALC_ASM_END(STAKECALC_ASM_NAME(CallMainRoutine))

// TrapResume: TrapResumeStop called with the interrupted x29.  The stack
// pointer is aligned whenever it is used as one.
#define STAKECALC_TRAP_RESUME_ASSEMBLY                                    \
  STAKECALC_ASM_BEGIN(STAKECALC_ASM_NAME(TrapResume))                     \
  "mov x0, x29\n\t"                                                       \
  "bl " STAKECALC_ASM_NAME(TrapResumeStop) "\n\t"                         \
  "udf #0"                                                                \
  STAKECALC_ASM_END(STAKECALC_ASM_NAME(TrapResume))
