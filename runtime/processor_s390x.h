// The runtime's s390x pieces: frame records as the back chain links them
// (the program is built with -mbackchain), and the routines written in
// assembly.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "runtime/asm_symbols.h"

// A routine's record is the 160-byte area at the stack pointer it was
// entered with (its caller's): word 0 is the caller's back chain, which
// names the caller's record; the routine's prologue saves r14, its return
// point, at offset 112.  __builtin_frame_address(0) gives that address.
struct FrameRecord {
  uintptr_t link;
  uintptr_t savedRegisters[13];  // r2 to r13 and what precedes them
  uintptr_t returnPoint;
};
static_assert(__builtin_offsetof(FrameRecord, returnPoint) == 112, "r14's slot in the save area");

inline const FrameRecord* FrameRecordAt(const void* frameAddress) {
  return static_cast<const FrameRecord*>(frameAddress);
}

// r11 is the frame pointer.
#include "runtime/frame_record_back_chain.h"

// CheckIo: one load and a test, and a jump into CheckIoStop with r14 and
// r15 as the caller left them, so that its frame stands in CheckIo's place.
#define STAKECALC_CHECK_IO_ASSEMBLY                                       \
  STAKECALC_ASM_BEGIN(STAKECALC_ASM_NAME(CheckIo))                        \
  "larl %r1, " STAKECALC_ASM_NAME(PendingIoError) "\n\t"                  \
  "llh %r1, 0(%r1)\n\t"                                                   \
  "ltr %r1, %r1\n\t"                                                      \
  "jgne " STAKECALC_ASM_NAME(CheckIoStop) "\n\t"                          \
  "br %r14"                                                               \
  STAKECALC_ASM_END(STAKECALC_ASM_NAME(CheckIo))

// CallMainRoutine: a frame of its own whose back chain is 0, which becomes
// the main routine's record, then the call with r11 cleared.
#define STAKECALC_CALL_MAIN_ROUTINE_ASSEMBLY                              \
  STAKECALC_ASM_BEGIN(STAKECALC_ASM_NAME(CallMainRoutine))                \
  "lay %r15, -160(%r15)\n\t"                                              \
  "xc 0(8,%r15), 0(%r15)\n\t"                                             \
  "lghi %r11, 0\n\t"                                                      \
  "brasl %r14, " STAKECALC_ASM_NAME(MainRoutine) "\n\t"                   \
  ".short 0"                                                              \
  STAKECALC_ASM_END(STAKECALC_ASM_NAME(CallMainRoutine))

// TrapResume: TrapResumeStop called with the interrupted r11, with a fresh
// save area below the interrupted stack pointer for it to save into.
#define STAKECALC_TRAP_RESUME_ASSEMBLY                                    \
  STAKECALC_ASM_BEGIN(STAKECALC_ASM_NAME(TrapResume))                     \
  "lgr %r2, %r11\n\t"                                                     \
  "nill %r15, 0xfff8\n\t"                                                 \
  "lay %r15, -160(%r15)\n\t"                                              \
  "xc 0(8,%r15), 0(%r15)\n\t"                                             \
  "brasl %r14, " STAKECALC_ASM_NAME(TrapResumeStop) "\n\t"                \
  ".short 0"                                                              \
  STAKECALC_ASM_END(STAKECALC_ASM_NAME(TrapResume))
