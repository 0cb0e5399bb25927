// The runtime's mips64el routines (runtime/processor.h says what each owes
// the shared code), in the n64 calling convention.  The program's code is
// position-independent (abicalls): a routine is called with its own
// address in t9 ($25), and gp ($28), kept by every caller, names the global
// offset table, through which these reach their data and their callees.
// They rely on the frame-pointer rule of cmake/frame_pointer_check.cmake: s8
// ($30) in every routine of the program is set by its prologue, never a
// value; the trap path hands on the record itself in it
// (runtime/processor_mips64.h).  None has a prologue: the frame walk never
// reads them, and tests/cross/mips64_prologues.sh passes them by.
#include "platform/asm_symbols.h"

STAKECALC_ASSEMBLY_BEGIN
  .set noreorder

// CheckIo: the variable's address from the table, one load and a test, and
// a jump into CheckIoStop with s8 and ra as the caller left them, so that
// its frame stands in CheckIo's place.  t0 ($12) and t9 are registers a
// call may clobber.
STAKECALC_ROUTINE(CheckIo)
  ld $12, %got_disp(STAKECALC_SYMBOL(PendingIoError))($28)
  lhu $12, 0($12)
  bnez $12, 1f
  nop
  jr $31
  nop
1:
  ld $25, %call16(STAKECALC_SYMBOL(CheckIoStop))($28)
  jr $25
  nop
STAKECALC_ROUTINE_END(CheckIo)

// CallMainRoutine(mainRoutine in a0): s8 cleared, then the call, with the
// address in t9.  The stack pointer is 16-byte aligned at the entry.
STAKECALC_ROUTINE(CallMainRoutine)
  move $30, $0
  move $25, $4
  jalr $25
  nop
  teq $0, $0
STAKECALC_ROUTINE_END(CallMainRoutine)

// TrapResume: TrapResumeStop called with the interrupted record (the s8
// the trap handling gave), on a stack aligned for the call.  Entered with
// its own address in t9 (the trap handling and ContinueWithFrame put it
// there), it sets gp from it, as the interrupted code may be anywhere.  s8
// is cleared, so that TrapResumeStop's own record links to 0: a walk never
// goes on through this routine, which keeps no frame of its own.
//
// Its hand-over of the frame, in order, as tests/runtime/assembly_routines.sh
// reads it in a linked program:
// hand-over: TrapResume * ^move a0,s8$
// hand-over: TrapResume * ^move s8,zero$
// hand-over: TrapResume * ^jalr t9$
STAKECALC_ROUTINE(TrapResume)
  lui $28, %hi(%neg(%gp_rel(STAKECALC_SYMBOL(TrapResume))))
  daddu $28, $28, $25
  daddiu $28, $28, %lo(%neg(%gp_rel(STAKECALC_SYMBOL(TrapResume))))
  move $4, $30
  move $30, $0
  daddiu $12, $0, -16
  and $29, $29, $12
  ld $25, %call16(STAKECALC_SYMBOL(TrapResumeStop))($28)
  jalr $25
  nop
  teq $0, $0
STAKECALC_ROUTINE_END(TrapResume)

  .set reorder
STAKECALC_ASSEMBLY_END
