// The POSIX trap handling's processor part for mips64el
// (posix_trap_processor.h): pc, sp, and the interrupted frame's record,
// which the frame pointer (s8) alone does not name.  The processor has no
// trap for an integer division by zero: the compiler puts a conditional
// trap with code 7 after each division (6 says an overflow).  Linux sends
// SIGFPE with FPE_INTDIV (FPE_INTOVF) for those; qemu-user sends SIGTRAP
// with SI_KERNEL, told here by the instruction.  A trapping add that
// overflows is SIGFPE with FPE_INTOVF from both.  Linux starts a process
// with floating-point exceptions disabled.
#include "platform/mips64_prologue.h"
#include "platform/platform.h"
#include "platform/posix_memory.h"
#include "platform/posix_trap_processor.h"

namespace {

enum { CallRegister = 25, StackRegister = 29, FrameRegister = 30, ReturnRegister = 31 };

uintptr_t Register(const ucontext_t* context, int which) {
  return static_cast<uintptr_t>(context->uc_mcontext.gregs[which]);
}

// Where the interrupted routine's record cannot be named: an address no
// record has (not aligned), from which the walk writes no frame.
constexpr uintptr_t NoRecord = 1;

// The record the walk starts at: the interrupted routine's own once its
// prologue has saved ra; before, or in a routine that calls nothing (ra
// never saved), its caller's, found from the caller's s8 (still in s8, or
// saved by now) and ra, which still holds the return point into the caller.
uintptr_t RecordOfInterrupted(const ucontext_t* context) {
  const uintptr_t frame = Register(context, FrameRegister);
  const uintptr_t instruction = InterruptedInstruction(context);
  Mips64Prologue prologue;
  if (!ReadMips64Prologue(instruction, instruction, &prologue)) return 0;
  if (!prologue.framePointerSet) return Mips64RecordAt(frame, Register(context, ReturnRegister));
  if (prologue.returnPointSaved && prologue.returnOffset == prologue.linkOffset + 8)
    return frame + static_cast<uintptr_t>(prologue.linkOffset);
  const uintptr_t slot = frame + static_cast<uintptr_t>(prologue.linkOffset);
  if (!InStartupStack(slot) || !MemoryMapped(slot, sizeof(uintptr_t))) return 0;
  return Mips64RecordAt(*reinterpret_cast<const uintptr_t*>(slot), Register(context, ReturnRegister));
}

}  // namespace

uintptr_t InterruptedInstruction(const ucontext_t* context) {
  return static_cast<uintptr_t>(context->uc_mcontext.pc);
}
uintptr_t InterruptedStack(const ucontext_t* context) { return Register(context, StackRegister); }

// 0 where s8 is 0 (no frame pointer: declined); NoRecord where the
// prologue of the interrupted routine, or of its caller, cannot be read
// (code after a return, other code than the program's own): the stop is
// reported with its location and no frame, rather than a wrong one.
uintptr_t InterruptedFrame(const ucontext_t* context) {
  if (Register(context, FrameRegister) == 0) return 0;
  const uintptr_t record = RecordOfInterrupted(context);
  return record != 0 ? record : NoRecord;
}

// The trap resumption takes the record from s8: the one given above; and
// its own address from t9, as position-independent code is entered.
void ResumeAt(ucontext_t* context, uintptr_t instruction) {
  context->uc_mcontext.gregs[FrameRegister] = InterruptedFrame(context);
  context->uc_mcontext.gregs[CallRegister] = instruction;
  context->uc_mcontext.pc = instruction;
}

void MoveStack(ucontext_t* context, uintptr_t stack) { context->uc_mcontext.gregs[StackRegister] = stack; }

uint32_t RefineFloatFault(uint32_t code, const ucontext_t*) { return code; }
uint32_t KernelFaultCode(const ucontext_t*) { return OsStatusAccessViolation; }

// teq, tne, tge, tgeu, tlt, tltu with the code in bits 6 to 15.
uint32_t RefineTrap(uint32_t code, const ucontext_t* context) {
  uint32_t word;
  const uintptr_t instruction = InterruptedInstruction(context);
  if (!MemoryMapped(instruction, sizeof word)) return code;
  word = *reinterpret_cast<const uint32_t*>(instruction);
  const uint32_t function = word & 0x3F;
  if ((word >> 26) != 0 || function < 0x30 || function > 0x36 || function == 0x35) return code;
  const uint32_t trapCode = (word >> 6) & 0x3FF;
  if (trapCode == 7) return OsStatusIntegerDivideByZero;
  if (trapCode == 6) return OsStatusIntegerOverflow;
  return code;
}
