// The runtime's ppc64el pieces: frame records as the back chain links them
// (every frame's first word names the frame below it), and the routines
// written in assembly.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "runtime/asm_symbols.h"

// A routine's record is the header of the frame at the stack pointer it
// was entered with (its caller's): word 0 is the caller's back chain, which
// names the caller's record; the routine's prologue saves lr, its return
// point, at offset 16.  r31, the frame pointer, holds the stack pointer
// after the prologue, whose back chain names the routine's record; so does
// __builtin_frame_address(0).
struct FrameRecord {
  uintptr_t link;
  uintptr_t conditionRegister;
  uintptr_t returnPoint;
};
static_assert(__builtin_offsetof(FrameRecord, returnPoint) == 16, "lr's slot in the frame header");

inline const FrameRecord* FrameRecordAt(const void* frameAddress) {
  return *static_cast<const FrameRecord* const*>(frameAddress);
}

// r31 is the frame pointer.  A routine that calls nothing keeps its return
// point in lr, not in its record: the trap handling gives the frame above it.
#include "runtime/frame_record_back_chain.h"

// CheckIo: one load through the table of contents (r2) and a test, and a
// branch into CheckIoStop with lr and r1 as the caller left them, so that
// its frame stands in CheckIo's place.  r11 is scratch; r12 is left alone,
// as the callee's global entry might read it.
#define STAKECALC_CHECK_IO_ASSEMBLY                                       \
  STAKECALC_ASM_BEGIN(STAKECALC_ASM_NAME(CheckIo))                        \
  "addis 11, 2, " STAKECALC_ASM_NAME(PendingIoError) "@toc@ha\n\t"        \
  "lhz 11, " STAKECALC_ASM_NAME(PendingIoError) "@toc@l(11)\n\t"          \
  "cmpwi 11, 0\n\t"                                                       \
  "beqlr\n\t"                                                             \
  "b " STAKECALC_ASM_NAME(CheckIoStop)                                    \
  STAKECALC_ASM_END(STAKECALC_ASM_NAME(CheckIo))

// CallMainRoutine: a frame of its own whose back chain is 0, which becomes
// the main routine's record, then the call with r31 cleared.
#define STAKECALC_CALL_MAIN_ROUTINE_ASSEMBLY                              \
  STAKECALC_ASM_BEGIN(STAKECALC_ASM_NAME(CallMainRoutine))                \
  "stdu 1, -32(1)\n\t"                                                    \
  "li 0, 0\n\t"                                                           \
  "std 0, 0(1)\n\t"                                                       \
  "li 31, 0\n\t"                                                          \
  "bl " STAKECALC_ASM_NAME(MainRoutine) "\n\t"                            \
  "nop\n\t"                                                               \
  "trap"                                                                  \
  STAKECALC_ASM_END(STAKECALC_ASM_NAME(CallMainRoutine))

// TrapResume: TrapResumeStop called with the interrupted r31, with a fresh
// frame header below the interrupted stack pointer (past the 288 bytes a
// routine may use below it) for it to save into.
#define STAKECALC_TRAP_RESUME_ASSEMBLY                                    \
  STAKECALC_ASM_BEGIN(STAKECALC_ASM_NAME(TrapResume))                     \
  "mr 3, 31\n\t"                                                          \
  "addi 1, 1, -288\n\t"                                                   \
  "clrrdi 1, 1, 4\n\t"                                                    \
  "li 0, 0\n\t"                                                           \
  "stdu 0, -32(1)\n\t"                                                    \
  "bl " STAKECALC_ASM_NAME(TrapResumeStop) "\n\t"                         \
  "nop\n\t"                                                               \
  "trap"                                                                  \
  STAKECALC_ASM_END(STAKECALC_ASM_NAME(TrapResume))
