// The backends' x86-64 and i386 routine (platform/processor.h), in the
// System V calling conventions and, on 32-bit Windows, cdecl.
#include "platform/asm_symbols.h"

STAKECALC_ASSEMBLY_BEGIN

// ContinueWithFrame(instruction, frame): rbp (ebp) loaded with the frame,
// then the jump; the stack stays as the call left it.  Where it goes on
// (TrapResume), rbp is read as the frame record of the routine that raised
// the fault: the frame-pointer rule of cmake/frame_pointer_check.cmake.
//
// Its hand-over of the frame, in order, as tests/runtime/assembly_routines.sh
// reads it in a linked program:
// hand-over: ContinueWithFrame *x86-64* ^mov %rsi,%rbp$
// hand-over: ContinueWithFrame *x86-64* ^jmp \*%rdi$
// hand-over: ContinueWithFrame *i386* ^mov 0x8\(%esp\),%ebp$
// hand-over: ContinueWithFrame *i386* ^jmp \*0x4\(%esp\)$
STAKECALC_ROUTINE(ContinueWithFrame)
#if defined(__x86_64__)
  movq %rsi, %rbp
  jmp *%rdi
#else
  movl 8(%esp), %ebp
  jmp *4(%esp)
#endif
STAKECALC_ROUTINE_END(ContinueWithFrame)

STAKECALC_ASSEMBLY_END
