// The runtime's 32-bit ARM pieces (armel, armhf): frame records as the
// frame pointer (fp, r11) chains them in ARM code, and the routines written
// in assembly.  The program is built as ARM code (-marm), not Thumb: GCC's
// Thumb frame pointer (r7) lies below the locals, at a distance from the
// saved pair that varies with the frame, where in ARM code fp always names
// the slot of the saved lr, with the caller's fp just below it.
#pragma once

#include <cstdint>

#include "runtime/asm_symbols.h"

// fp names the saved lr; the caller's fp is the word below.  A routine that
// calls nothing pushes only the caller's fp, and fp names it.
inline constexpr uintptr_t FrameRecordBelow = 4;
#include "runtime/frame_record_below_frame_pointer.h"

// A permanently undefined instruction, where nothing may return to.
#define STAKECALC_ARM_UNDEFINED ".inst 0xe7f000f0"

// CheckIo: one load and a test, and a branch into CheckIoStop with fp and
// lr as the caller left them, so that its frame stands in CheckIo's place.
// ip (r12) is the scratch register calls may clobber; the data's address
// comes relative to the instruction's (pc reads 8 bytes ahead).
#define STAKECALC_CHECK_IO_ASSEMBLY                                       \
  ".arm\n\t"                                                              \
  STAKECALC_ASM_BEGIN(STAKECALC_ASM_NAME(CheckIo))                        \
  "ldr ip, 2f\n"                                                          \
  "1:\n\t"                                                                \
  "add ip, pc, ip\n\t"                                                    \
  "ldrh ip, [ip]\n\t"                                                     \
  "cmp ip, #0\n\t"                                                        \
  "bne " STAKECALC_ASM_NAME(CheckIoStop) "\n\t"                           \
  "bx lr\n"                                                               \
  "2:\n\t"                                                                \
  ".word " STAKECALC_ASM_NAME(PendingIoError) " - (1b + 8)"               \
  STAKECALC_ASM_END(STAKECALC_ASM_NAME(CheckIo))

// CallMainRoutine: fp cleared, then the call.  The stack pointer is 8-byte
// aligned at the entry, as every call needs.
#define STAKECALC_CALL_MAIN_ROUTINE_ASSEMBLY                              \
  ".arm\n\t"                                                              \
  STAKECALC_ASM_BEGIN(STAKECALC_ASM_NAME(CallMainRoutine))                \
  "mov fp, #0\n\t"                                                        \
  "bl " STAKECALC_ASM_NAME(MainRoutine) "\n\t"                            \
  STAKECALC_ARM_UNDEFINED                                                 \
  STAKECALC_ASM_END(STAKECALC_ASM_NAME(CallMainRoutine))

// TrapResume: TrapResumeStop called with the interrupted fp, on a stack
// aligned for the call.
#define STAKECALC_TRAP_RESUME_ASSEMBLY                                    \
  ".arm\n\t"                                                              \
  STAKECALC_ASM_BEGIN(STAKECALC_ASM_NAME(TrapResume))                     \
  "mov r0, fp\n\t"                                                        \
  "bic sp, sp, #7\n\t"                                                    \
  "bl " STAKECALC_ASM_NAME(TrapResumeStop) "\n\t"                         \
  STAKECALC_ARM_UNDEFINED                                                 \
  STAKECALC_ASM_END(STAKECALC_ASM_NAME(TrapResume))
