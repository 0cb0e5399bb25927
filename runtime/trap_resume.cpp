#include "runtime/asm_symbols.h"
#include "runtime/error_stop.h"
#include "runtime/float_unit.h"
#include "runtime/traps.h"

// TrapResume's body, called with the interrupted frame pointer.  Nothing
// here may run a waiting x87 instruction before the reset: the unit still
// holds the fault that was raised.  The record's fields are read one by one
// as integers for that reason.
extern "C" [[noreturn, gnu::noinline, gnu::used]] void TrapResumeStop(const FrameRecord* frame) {
  if (PendingTrapCount > 0) PendingTrapCount = static_cast<uint8_t>(PendingTrapCount - 1);
  const PendingTrap* trap = &PendingTraps[PendingTrapCount];
  uintptr_t location = trap->location;
  uint8_t code = trap->code;
  if (trap->resetUnit != 0) ResetFloatingPointUnit();
  RunTimeErrorStop(code, location, frame);
}

// The entry: the frame pointer is still the interrupted routine's.  The
// stack pointer is aligned for the call (the interrupted code never goes
// on, so what lies below it is free), and the direction flag cleared as
// compiled code expects.
#if defined(__x86_64__)
__asm__(STAKECALC_ASM_BEGIN(STAKECALC_ASM_NAME(TrapResume))
        "cld\n\t"
        "movq %rbp, %rdi\n\t"
        "andq $-16, %rsp\n\t"
        "call " STAKECALC_ASM_NAME(TrapResumeStop) "\n\t"
        "ud2"
        STAKECALC_ASM_END(STAKECALC_ASM_NAME(TrapResume)));
#elif defined(__i386__)
__asm__(STAKECALC_ASM_BEGIN(STAKECALC_ASM_NAME(TrapResume))
        "cld\n\t"
        "movl %ebp, %eax\n\t"
        "andl $-16, %esp\n\t"
        "subl $12, %esp\n\t"
        "pushl %eax\n\t"
        "call " STAKECALC_ASM_NAME(TrapResumeStop) "\n\t"
        "ud2"
        STAKECALC_ASM_END(STAKECALC_ASM_NAME(TrapResume)));
#endif
