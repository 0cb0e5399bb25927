// The runtime's riscv64 pieces: frame records as the frame pointer (s0)
// chains them, and the routines written in assembly.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "runtime/asm_symbols.h"

// Just below the address s0 holds (the stack pointer the routine was
// entered with): the caller's s0, then the return point (ra).  The link is
// therefore 16 bytes above the caller's record.
struct FrameRecord {
  uintptr_t link;
  uintptr_t returnPoint;
};

inline constexpr uintptr_t FrameRecordBelow = 16;

inline const FrameRecord* RecordBelow(uintptr_t framePointer) {
  return framePointer == 0 ? nullptr : reinterpret_cast<const FrameRecord*>(framePointer - FrameRecordBelow);
}

inline const FrameRecord* FrameRecordAt(const void* frameAddress) {
  return RecordBelow(reinterpret_cast<uintptr_t>(frameAddress));
}

// A routine that calls nothing saves only the caller's s0, at s0 − 8, where
// the others keep their return point: a word there that is a frame address
// above s0 (no code address is) names the caller's record, as on a processor
// where such a routine keeps no record of its own.
inline const FrameRecord* InterruptedFrameRecord(uintptr_t framePointer) {
  const FrameRecord* record = RecordBelow(framePointer);
  if (record == nullptr || !OsOnStartupStack(reinterpret_cast<uintptr_t>(record), sizeof *record))
    return record;
  uintptr_t saved = record->returnPoint;
  if (saved > framePointer && OsOnStartupStack(saved - FrameRecordBelow, sizeof *record))
    return RecordBelow(saved);
  return record;
}

inline const FrameRecord* CallerRecord(const FrameRecord* record) { return RecordBelow(record->link); }

inline uintptr_t CallerFramePointer(const FrameRecord* record) { return record->link; }

inline void SetCallerRecord(FrameRecord* record, const FrameRecord* caller) {
  record->link = caller == nullptr ? 0 : reinterpret_cast<uintptr_t>(caller) + FrameRecordBelow;
}

// CheckIo: one load and a test, and a jump into CheckIoStop with s0 and ra
// as the caller left them, so that its frame stands in CheckIo's place.
#define STAKECALC_CHECK_IO_ASSEMBLY                                       \
  STAKECALC_ASM_BEGIN(STAKECALC_ASM_NAME(CheckIo))                        \
  "lla t0, " STAKECALC_ASM_NAME(PendingIoError) "\n\t"                    \
  "lhu t0, 0(t0)\n\t"                                                     \
  "bnez t0, 1f\n\t"                                                       \
  "ret\n"                                                                 \
  "1:\n\t"                                                                \
  "tail " STAKECALC_ASM_NAME(CheckIoStop)                                 \
  STAKECALC_ASM_END(STAKECALC_ASM_NAME(CheckIo))

// CallMainRoutine: s0 cleared, then the call.  The stack pointer is 16-byte
// aligned at the entry.
#define STAKECALC_CALL_MAIN_ROUTINE_ASSEMBLY                              \
  STAKECALC_ASM_BEGIN(STAKECALC_ASM_NAME(CallMainRoutine))                \
  "li s0, 0\n\t"                                                          \
  "call " STAKECALC_ASM_NAME(MainRoutine) "\n\t"                          \
  "unimp"                                                                 \
  STAKECALC_ASM_END(STAKECALC_ASM_NAME(CallMainRoutine))

// TrapResume: TrapResumeStop called with the interrupted s0, on a stack
// aligned for the call.
#define STAKECALC_TRAP_RESUME_ASSEMBLY                                    \
  STAKECALC_ASM_BEGIN(STAKECALC_ASM_NAME(TrapResume))                     \
  "mv a0, s0\n\t"                                                         \
  "andi sp, sp, -16\n\t"                                                  \
  "call " STAKECALC_ASM_NAME(TrapResumeStop) "\n\t"                       \
  "unimp"                                                                 \
  STAKECALC_ASM_END(STAKECALC_ASM_NAME(TrapResume))
