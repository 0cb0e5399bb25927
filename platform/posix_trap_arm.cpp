// The POSIX trap handling's processor part for 32-bit ARM
// (posix_trap_processor.h): pc, sp and fp of the interrupted context.  The
// processor raises no floating-point trap under the mode Linux starts a
// process in (most cores cannot), nor one for an integer division by zero,
// which the compiler's runtime routine hands to the runtime's own
// __aeabi_idiv0 (runtime/processor_arm.cpp); every fault it does raise
// comes with a signal code that names it.
#include "platform/platform.h"
#include "platform/posix_trap_processor.h"

namespace {

// The state bits of the program status that say Thumb code and where in
// an if-then block: the resumption is ARM code, outside any.
constexpr unsigned long ThumbState = 1ul << 5;
constexpr unsigned long IfThenState = (0x3Ful << 10) | (0x3ul << 25);

}  // namespace

uintptr_t InterruptedInstruction(const ucontext_t* context) { return context->uc_mcontext.arm_pc; }
uintptr_t InterruptedStack(const ucontext_t* context) { return context->uc_mcontext.arm_sp; }
uintptr_t InterruptedFrame(const ucontext_t* context) { return context->uc_mcontext.arm_fp; }

void ResumeAt(ucontext_t* context, uintptr_t instruction) {
  context->uc_mcontext.arm_pc = instruction;
  context->uc_mcontext.arm_cpsr &= ~(ThumbState | IfThenState);
}

void MoveStack(ucontext_t* context, uintptr_t stack) { context->uc_mcontext.arm_sp = stack; }

uint32_t RefineFloatFault(uint32_t code, const ucontext_t*) { return code; }
uint32_t RefineTrap(uint32_t code, const ucontext_t*) { return code; }
uint32_t KernelFaultCode(const ucontext_t*) { return OsStatusAccessViolation; }
