// The POSIX trap handling's processor part for riscv64
// (posix_trap_processor.h): pc, sp and s0 of the interrupted context.  The
// processor raises no floating-point trap at all, nor one for an integer division by zero,
// and every fault it does raise comes with a signal code that names it.
#include "platform/platform.h"
#include "platform/posix_trap_processor.h"

uintptr_t InterruptedInstruction(const ucontext_t* context) { return context->uc_mcontext.__gregs[REG_PC]; }
uintptr_t InterruptedStack(const ucontext_t* context) { return context->uc_mcontext.__gregs[REG_SP]; }
uintptr_t InterruptedFrame(const ucontext_t* context) { return context->uc_mcontext.__gregs[REG_S0]; }

void ResumeAt(ucontext_t* context, uintptr_t instruction) { context->uc_mcontext.__gregs[REG_PC] = instruction; }

void MoveStack(ucontext_t* context, uintptr_t stack) { context->uc_mcontext.__gregs[REG_SP] = stack; }

uint32_t RefineFloatFault(uint32_t code, const ucontext_t*) { return code; }
uint32_t RefineTrap(uint32_t code, const ucontext_t*) { return code; }
uint32_t KernelFaultCode(const ucontext_t*) { return OsStatusAccessViolation; }
