// The POSIX trap handling's processor part for ppc64el
// (posix_trap_processor.h): the next instruction address, r1 (the stack
// pointer) and r31 (the frame pointer) of the interrupted context, from the
// kernel's register layout (gp_regs: r0 to r31, then NIP).
// Linux starts a process with floating-point exceptions disabled, and an
// integer division by zero gives a quotient; every fault the processor
// does raise comes with a signal code that names it.
#include "platform/platform.h"
#include "platform/posix_memory.h"
#include "platform/posix_trap_processor.h"

namespace {

enum { StackRegister = 1, FrameRegister = 31, InstructionRegister = 32 };

// How far the search for a routine's traceback table goes.
constexpr uintptr_t LongestRoutine = 64 * 1024;

uintptr_t Register(const ucontext_t* context, int which) {
  return static_cast<uintptr_t>(context->uc_mcontext.gp_regs[which]);
}

bool ReadWord(uintptr_t address, uint32_t* word) {
  if (!MemoryMapped(address, sizeof *word)) return false;
  *word = *reinterpret_cast<const volatile uint32_t*>(address);
  return true;
}

// Whether the routine holding `instruction` saves lr in its prologue, from
// the traceback table GCC puts after its code: the first zero word after
// the instruction (no instruction is 0) begins it, and bit 0 of its fourth
// byte says so.  True where no table is found.
bool SavesReturnPoint(uintptr_t instruction) {
  const uintptr_t start = (instruction & ~uintptr_t{3}) + 4;
  for (uintptr_t at = start; at < start + LongestRoutine; at += 4) {
    uint32_t word;
    if (!ReadWord(at, &word)) return true;
    if (word != 0) continue;
    uint32_t flags;
    if (!ReadWord(at + 4, &flags)) return true;
    const bool versionZero = (flags & 0xFF) == 0;
    return !versionZero || ((flags >> 24) & 1) != 0;
  }
  return true;
}

// Whether `mr 31, 1`, which sets the frame pointer, comes before
// `instruction` in its routine: searched back to the zero word that begins
// the traceback table of the routine before.
bool FramePointerSetBefore(uintptr_t instruction) {
  constexpr uint32_t SetFramePointer = 0x7C3F0B78;  // mr 31, 1
  const uintptr_t start = instruction & ~uintptr_t{3};
  for (uintptr_t at = start - 4; at + LongestRoutine > start; at -= 4) {
    uint32_t word;
    if (!ReadWord(at, &word) || word == 0) return false;
    if (word == SetFramePointer) return true;
  }
  return false;
}

}  // namespace

uintptr_t InterruptedInstruction(const ucontext_t* context) { return Register(context, InstructionRegister); }
uintptr_t InterruptedStack(const ucontext_t* context) { return Register(context, StackRegister); }

// A routine that calls nothing keeps its return point in lr, and the slot
// of its record holds whatever was there before.  Once it has set r31 to
// its own stack pointer, the frame given is the one its record's back chain
// names, so that the walk starts at its caller's record and shows no stale
// return point; before, r31 is still its caller's, as for any routine.
uintptr_t InterruptedFrame(const ucontext_t* context) {
  const uintptr_t frame = Register(context, FrameRegister);
  const uintptr_t instruction = InterruptedInstruction(context);
  if (frame == 0 || frame != Register(context, StackRegister) || SavesReturnPoint(instruction) ||
      !FramePointerSetBefore(instruction))
    return frame;
  if (!InStartupStack(frame) || !MemoryMapped(frame, sizeof(uintptr_t))) return frame;
  return *reinterpret_cast<const uintptr_t*>(frame);
}

// The trap resumption takes the frame from r31: the one given above.
void ResumeAt(ucontext_t* context, uintptr_t instruction) {
  context->uc_mcontext.gp_regs[FrameRegister] = InterruptedFrame(context);
  context->uc_mcontext.gp_regs[InstructionRegister] = instruction;
}

void MoveStack(ucontext_t* context, uintptr_t stack) { context->uc_mcontext.gp_regs[StackRegister] = stack; }

uint32_t RefineFloatFault(uint32_t code, const ucontext_t*) { return code; }
uint32_t RefineTrap(uint32_t code, const ucontext_t*) { return code; }
uint32_t KernelFaultCode(const ucontext_t*) { return OsStatusAccessViolation; }
