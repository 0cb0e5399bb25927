// The runtime's riscv64 pieces: frame records as the frame pointer (s0)
// chains them, and the routines written in assembly.
#pragma once

#include <cstdint>

#include "runtime/asm_symbols.h"

// Just below the address s0 holds (the stack pointer the routine was
// entered with): the caller's s0, then the return point (ra), 16 bytes.  A
// routine that calls nothing saves the caller's s0 at s0 − 8.
inline constexpr uintptr_t FrameRecordBelow = 16;
#include "runtime/frame_record_below_frame_pointer.h"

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
