// The runtime's aarch64 pieces: frame records as the frame pointer (x29)
// chains them, and the routines written in assembly.
#pragma once

#include <cstdint>

#include "runtime/asm_symbols.h"
#include "runtime/frame_record_at_frame_pointer.h"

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
