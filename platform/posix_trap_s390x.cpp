// The POSIX trap handling's processor part for s390x
// (posix_trap_processor.h): the instruction address of the PSW, r15 (the
// stack pointer) and r11 (the frame pointer) of the interrupted context,
// and the jump that resumes a fault raised in software.  Linux starts a
// process with every floating-point exception masked; an integer division
// by zero traps, with a signal code that names it, as every other fault
// does.
#if defined(__s390x__)

#include "platform/platform.h"
#include "platform/posix_trap_processor.h"

uintptr_t InterruptedInstruction(const ucontext_t* context) { return context->uc_mcontext.psw.addr; }
uintptr_t InterruptedStack(const ucontext_t* context) { return context->uc_mcontext.gregs[15]; }
uintptr_t InterruptedFrame(const ucontext_t* context) { return context->uc_mcontext.gregs[11]; }

void ResumeAt(ucontext_t* context, uintptr_t instruction) { context->uc_mcontext.psw.addr = instruction; }
void ContinueWithFrame(uintptr_t instruction, uintptr_t frame) {
  __asm__ volatile("lgr %%r11, %1\n\tbr %0" : : "r"(instruction), "r"(frame) : "memory");
  __builtin_unreachable();
}

void MoveStack(ucontext_t* context, uintptr_t stack) { context->uc_mcontext.gregs[15] = stack; }

uint32_t RefineFloatFault(uint32_t code, const ucontext_t*) { return code; }
uint32_t KernelFaultCode(const ucontext_t*) { return OsStatusAccessViolation; }

#endif
