// The runtime's s390x routines (runtime/processor.h says what each owes
// the shared code), in the s390x ELF calling convention.  They rely on the
// frame-pointer rule of cmake/frame_pointer_check.cmake: r11 in every
// routine of the program names its frame, never a value; and every routine
// keeps the back chain (-mbackchain, its row's FLAGS).
#include "platform/asm_symbols.h"

STAKECALC_ASSEMBLY_BEGIN

// CheckIo: one load and a test, and a jump into CheckIoStop with r14 and
// r15 as the caller left them, so that its frame stands in CheckIo's place.
STAKECALC_ROUTINE(CheckIo)
  larl %r1, STAKECALC_SYMBOL(PendingIoError)
  llh %r1, 0(%r1)
  ltr %r1, %r1
  jgne STAKECALC_SYMBOL(CheckIoStop)
  br %r14
STAKECALC_ROUTINE_END(CheckIo)

// CallMainRoutine(mainRoutine in r2): a frame of its own whose back chain
// is 0, which becomes the main routine's record, then the call with r11
// cleared.
STAKECALC_ROUTINE(CallMainRoutine)
  lay %r15, -160(%r15)
  xc 0(8,%r15), 0(%r15)
  lghi %r11, 0
  basr %r14, %r2
  .short 0
STAKECALC_ROUTINE_END(CallMainRoutine)

// TrapResume: TrapResumeStop called with the interrupted r11, with a fresh
// save area below the interrupted stack pointer for it to save into.
//
// Its hand-over of the frame, in order, as tests/runtime/assembly_routines.sh
// reads it in a linked program:
// hand-over: TrapResume * ^lgr %r2,%r11$
// hand-over: TrapResume * ^brasl %r14,.*<TrapResumeStop>$
STAKECALC_ROUTINE(TrapResume)
  lgr %r2, %r11
  nill %r15, 0xfff8
  lay %r15, -160(%r15)
  xc 0(8,%r15), 0(%r15)
  brasl %r14, STAKECALC_SYMBOL(TrapResumeStop)
  .short 0
STAKECALC_ROUTINE_END(TrapResume)

STAKECALC_ASSEMBLY_END
