// The POSIX trap handling's processor part for s390x
// (posix_trap_processor.h): the instruction address of the PSW, r15 (the
// stack pointer) and r11 (the frame pointer) of the interrupted context.
// Linux starts a process with every floating-point exception masked; an integer division
// by zero traps, with a signal code that names it, as every other fault
// does.
#include "platform/platform.h"
#include "platform/posix_trap_processor.h"

uintptr_t InterruptedInstruction(const ucontext_t* context) { return context->uc_mcontext.psw.addr; }
uintptr_t InterruptedStack(const ucontext_t* context) { return context->uc_mcontext.gregs[15]; }
uintptr_t InterruptedFrame(const ucontext_t* context) { return context->uc_mcontext.gregs[11]; }

void ResumeAt(ucontext_t* context, uintptr_t instruction) { context->uc_mcontext.psw.addr = instruction; }

void MoveStack(ucontext_t* context, uintptr_t stack) { context->uc_mcontext.gregs[15] = stack; }

uint32_t RefineFloatFault(uint32_t code, const ucontext_t*) { return code; }
uint32_t RefineTrap(uint32_t code, const ucontext_t*) { return code; }
uint32_t KernelFaultCode(const ucontext_t*) { return OsStatusAccessViolation; }
