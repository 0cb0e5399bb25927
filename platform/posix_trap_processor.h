// What the POSIX trap handling (posix_traps.cpp) takes from the processor
// it runs on: the interrupted context's registers, and the faults that the
// signal and its code alone do not name.  Each processor's
// posix_trap_CODE.cpp implements it (the build compiles the one that
// cmake/processor.cmake names); nothing else in the backend reads a context.
#pragma once

#include <stdint.h>
#include <ucontext.h>

uintptr_t InterruptedInstruction(const ucontext_t* context);
uintptr_t InterruptedStack(const ucontext_t* context);
uintptr_t InterruptedFrame(const ucontext_t* context);

// Makes the thread go on at `instruction` when the handler returns, no
// longer single-stepping, with the frame pointer InterruptedFrame gives;
// every other register stays as it was.
void ResumeAt(ucontext_t* context, uintptr_t instruction);

// Makes the thread go on with `stack` as its stack pointer.
void MoveStack(ucontext_t* context, uintptr_t stack);

// A float fault's exception code, given the one its signal code names: the
// processor's own state may tell a finer one (Linux reports an x87
// denormal operand as an underflow, a register-stack fault as invalid).
uint32_t RefineFloatFault(uint32_t code, const ucontext_t* context);

// A breakpoint's exception code (SIGTRAP, TRAP_BRKPT or SI_KERNEL), given
// as `code`: a trap instruction may say what it traps (mips64el's
// conditional traps after a division).
uint32_t RefineTrap(uint32_t code, const ucontext_t* context);

// The exception code of a SIGSEGV that the kernel raised without a page
// fault (si_code SI_KERNEL).
uint32_t KernelFaultCode(const ucontext_t* context);
