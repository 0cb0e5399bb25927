// The runtime's ppc64el routines (runtime/processor.h says what each owes
// the shared code), in the ELFv2 calling convention.  They rely on the
// frame-pointer rule of cmake/frame_pointer_check.cmake: r31 in every
// routine of the program names its frame, never a value; and every routine
// keeps the back chain, as the ABI has it.
#include "platform/asm_symbols.h"

STAKECALC_ASSEMBLY_BEGIN

// CheckIo: one load through the table of contents (r2) and a test, and a
// branch into CheckIoStop with lr and r1 as the caller left them, so that
// its frame stands in CheckIo's place.  r11 is scratch; r12 is left alone,
// as the callee's global entry might read it.
STAKECALC_ROUTINE(CheckIo)
  addis 11, 2, STAKECALC_SYMBOL(PendingIoError)@toc@ha
  lhz 11, STAKECALC_SYMBOL(PendingIoError)@toc@l(11)
  cmpwi 11, 0
  beqlr
  b STAKECALC_SYMBOL(CheckIoStop)
STAKECALC_ROUTINE_END(CheckIo)

// CallMainRoutine(mainRoutine in r3): a frame of its own whose back chain
// is 0, which becomes the main routine's record, then the call with r31
// cleared, through ctr and with the address in r12, as a global entry
// expects it.
STAKECALC_ROUTINE(CallMainRoutine)
  stdu 1, -32(1)
  li 0, 0
  std 0, 0(1)
  li 31, 0
  mr 12, 3
  mtctr 12
  bctrl
  trap
STAKECALC_ROUTINE_END(CallMainRoutine)

// TrapResume: TrapResumeStop called with the interrupted r31, with a fresh
// frame header below the interrupted stack pointer (past the 288 bytes a
// routine may use below it) for it to save into.
//
// Its hand-over of the frame, in order, as tests/runtime/assembly_routines.sh
// reads it in a linked program:
// hand-over: TrapResume * ^mr r3,r31$
// hand-over: TrapResume * ^bl .*<TrapResumeStop(\+0x8)?>$
STAKECALC_ROUTINE(TrapResume)
  mr 3, 31
  addi 1, 1, -288
  clrrdi 1, 1, 4
  li 0, 0
  stdu 0, -32(1)
  bl STAKECALC_SYMBOL(TrapResumeStop)
  nop
  trap
STAKECALC_ROUTINE_END(TrapResume)

STAKECALC_ASSEMBLY_END
