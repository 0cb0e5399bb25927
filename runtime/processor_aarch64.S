// The runtime's aarch64 routines (runtime/processor.h says what each owes
// the shared code), in the AAPCS64 calling convention.  They rely on the
// frame-pointer rule of cmake/frame_pointer_check.cmake: x29 in every
// routine of the program names its frame record (the caller's x29, then
// the return point), never a value.
#include "platform/asm_symbols.h"

STAKECALC_ASSEMBLY_BEGIN

// CheckIo: one load and a test, and a branch into CheckIoStop with x29 and
// x30 as the caller left them, so that its frame stands in CheckIo's place.
// x16 is the scratch register calls may clobber.
STAKECALC_ROUTINE(CheckIo)
  adrp x16, STAKECALC_SYMBOL(PendingIoError)
  ldrh w16, [x16, :lo12:STAKECALC_SYMBOL(PendingIoError)]
  cbnz w16, 1f
  ret
1:
  b STAKECALC_SYMBOL(CheckIoStop)
STAKECALC_ROUTINE_END(CheckIo)

// CallMainRoutine(mainRoutine in x0): x29 cleared, then the call.  The
// stack pointer is always 16-byte aligned here.
STAKECALC_ROUTINE(CallMainRoutine)
  mov x29, #0
  blr x0
  udf #0
STAKECALC_ROUTINE_END(CallMainRoutine)

// TrapResume: TrapResumeStop called with the interrupted x29.  The stack
// pointer is aligned whenever it is used as one.
//
// Its hand-over of the frame, in order, as tests/runtime/assembly_routines.sh
// reads it in a linked program:
// hand-over: TrapResume * ^mov x0, x29$
// hand-over: TrapResume * ^bl .*<TrapResumeStop>$
STAKECALC_ROUTINE(TrapResume)
  mov x0, x29
  bl STAKECALC_SYMBOL(TrapResumeStop)
  udf #0
STAKECALC_ROUTINE_END(TrapResume)

STAKECALC_ASSEMBLY_END
