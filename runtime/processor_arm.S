// The runtime's 32-bit ARM routines (armel, armhf; runtime/processor.h says
// what each owes the shared code), in the AAPCS calling convention, as ARM
// code like the rest of the program.  They rely on the frame-pointer rule
// of cmake/frame_pointer_check.cmake: fp (r11) in every routine of the
// program names the slot of its saved lr, with the caller's fp in the word
// below (its frame record, 4 bytes below fp), never a value; a routine that
// calls nothing pushes only the caller's fp, and fp names it.  Not Thumb
// code (-marm): GCC's Thumb frame pointer (r7) lies below the locals, at a
// distance from the saved pair that varies with the frame.
#include "platform/asm_symbols.h"

STAKECALC_ASSEMBLY_BEGIN
  .arm

// CheckIo: one load and a test, and a branch into CheckIoStop with fp and
// lr as the caller left them, so that its frame stands in CheckIo's place.
// ip (r12) is the scratch register calls may clobber; the data's address
// comes relative to the instruction's (pc reads 8 bytes ahead).
STAKECALC_ROUTINE(CheckIo)
  ldr ip, 2f
1:
  add ip, pc, ip
  ldrh ip, [ip]
  cmp ip, #0
  bne STAKECALC_SYMBOL(CheckIoStop)
  bx lr
2:
  .word STAKECALC_SYMBOL(PendingIoError) - (1b + 8)
STAKECALC_ROUTINE_END(CheckIo)

// CallMainRoutine(mainRoutine in r0): fp cleared, then the call.  The
// stack pointer is 8-byte aligned at the entry, as every call needs.
// Nothing returns past the call: a permanently undefined instruction
// follows.
STAKECALC_ROUTINE(CallMainRoutine)
  mov fp, #0
  blx r0
  .inst 0xe7f000f0
STAKECALC_ROUTINE_END(CallMainRoutine)

// TrapResume: TrapResumeStop called with the interrupted fp, on a stack
// aligned for the call.
//
// Its hand-over of the frame, in order, as tests/runtime/assembly_routines.sh
// reads it in a linked program:
// hand-over: TrapResume * ^mov r0, fp$
// hand-over: TrapResume * ^bl .*<TrapResumeStop>$
STAKECALC_ROUTINE(TrapResume)
  mov r0, fp
  bic sp, sp, #7
  bl STAKECALC_SYMBOL(TrapResumeStop)
  .inst 0xe7f000f0
STAKECALC_ROUTINE_END(TrapResume)

STAKECALC_ASSEMBLY_END
