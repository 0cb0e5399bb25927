// The runtime's riscv64 routines (runtime/processor.h says what each owes
// the shared code), in the LP64 calling convention.  They rely on the
// frame-pointer rule of cmake/frame_pointer_check.cmake: s0 in every
// routine of the program holds the stack pointer it was entered with, never
// a value, and its frame record lies in the 16 bytes below: the caller's
// s0, then the return point (ra).  A routine that calls nothing saves the
// caller's s0 at s0 - 8.
#include "platform/asm_symbols.h"

STAKECALC_ASSEMBLY_BEGIN

// CheckIo: one load and a test, and a jump into CheckIoStop with s0 and ra
// as the caller left them, so that its frame stands in CheckIo's place.
STAKECALC_ROUTINE(CheckIo)
  lla t0, STAKECALC_SYMBOL(PendingIoError)
  lhu t0, 0(t0)
  bnez t0, 1f
  ret
1:
  tail STAKECALC_SYMBOL(CheckIoStop)
STAKECALC_ROUTINE_END(CheckIo)

// CallMainRoutine(mainRoutine in a0): s0 cleared, then the call.  The
// stack pointer is 16-byte aligned at the entry.
STAKECALC_ROUTINE(CallMainRoutine)
  li s0, 0
  jalr a0
  unimp
STAKECALC_ROUTINE_END(CallMainRoutine)

// TrapResume: TrapResumeStop called with the interrupted s0, on a stack
// aligned for the call.
//
// Its hand-over of the frame, in order, as tests/runtime/assembly_routines.sh
// reads it in a linked program:
// hand-over: TrapResume * ^mv a0,s0$
// hand-over: TrapResume * ^jal.*<TrapResumeStop>$
STAKECALC_ROUTINE(TrapResume)
  mv a0, s0
  andi sp, sp, -16
  call STAKECALC_SYMBOL(TrapResumeStop)
  unimp
STAKECALC_ROUTINE_END(TrapResume)

STAKECALC_ASSEMBLY_END
