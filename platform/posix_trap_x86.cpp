// The POSIX trap handling's processor part for x86-64 and i386
// (posix_trap_processor.h): the general registers of the interrupted
// context, the x87 and SSE exception state, the trap numbers Linux records,
// and the decoding of the instructions that need privilege.
#include "platform/platform.h"
#include "platform/posix_memory.h"
#include "platform/posix_trap_processor.h"
#include "platform/posix_trap_x86.h"

namespace {

#if defined(__x86_64__)
enum { InstructionRegister = REG_RIP, StackRegister = REG_RSP, FrameRegister = REG_RBP };
#else
// ESP, not UESP: the kernel restores the stack pointer from ESP's slot and
// only reports it in UESP's (the same value at the signal).
enum { InstructionRegister = REG_EIP, StackRegister = REG_ESP, FrameRegister = REG_EBP };
#endif

enum : long {
  TrapGeneralProtection = 13,
  TrapOverflow = 4,        // INTO (i386)
  TrapBoundRange = 5,      // BOUND (i386)
  TrapSimdFloat = 19,      // an SSE fault, reported in MXCSR
};

enum : uint32_t {
  FloatInvalid = 0x01,
  FloatDenormal = 0x02,
  FloatUnderflow = 0x10,
  FloatStackFault = 0x40,
  TrapFlag = 0x100,
};

// The longest instruction the processor decodes.
constexpr int LongestInstruction = 15;

uintptr_t Register(const ucontext_t* context, int which) {
  return static_cast<uintptr_t>(context->uc_mcontext.gregs[which]);
}

void SetRegister(ucontext_t* context, int which, uintptr_t value) {
  context->uc_mcontext.gregs[which] = static_cast<greg_t>(value);
}

// The fault's exception flags that are not masked (bit 0 invalid, 1
// denormal, 2 zero divide, 3 overflow, 4 underflow, 5 precision), with the
// x87 stack-fault bit; from the state saved at the fault.
uint32_t UnmaskedFloatFlags(const ucontext_t* context) {
  const auto* unit = context->uc_mcontext.fpregs;
  if (unit == nullptr) return 0;
#if defined(__x86_64__)
  if (context->uc_mcontext.gregs[REG_TRAPNO] == TrapSimdFloat) {
    uint32_t control = unit->mxcsr;
    return control & ~(control >> 7) & 0x3F;
  }
  uint32_t status = unit->swd, control = unit->cwd;
#else
  uint32_t status = static_cast<uint32_t>(unit->sw), control = static_cast<uint32_t>(unit->cw);
#endif
  return (status & ~control & 0x3F) | (status & FloatStackFault);
}

// Byte `offset` of the instruction at `start`, if it is within the longest
// instruction the processor decodes and can be read.
bool InstructionByte(uintptr_t start, int offset, uint8_t* byte) {
  if (offset >= LongestInstruction || !MemoryMapped(start + offset, 1)) return false;
  *byte = *reinterpret_cast<const volatile uint8_t*>(start + offset);
  return true;
}

bool IsPrefix(uint8_t b) {
  bool prefix = b == 0x26 || b == 0x2E || b == 0x36 || b == 0x3E || b == 0x64 || b == 0x65 ||
                b == 0x66 || b == 0x67 || b == 0xF0 || b == 0xF2 || b == 0xF3;
#if defined(__x86_64__)
  prefix = prefix || (b >= 0x40 && b <= 0x4F);  // REX
#endif
  return prefix;
}

}  // namespace

bool IsPrivilegedInstruction(uintptr_t address) {
  int at = 0;
  uint8_t op;
  for (;; ++at) {
    if (!InstructionByte(address, at, &op)) return false;
    if (!IsPrefix(op)) break;
  }
  switch (op) {
    case 0xF4:                                  // HLT
    case 0xFA: case 0xFB:                       // CLI, STI
    case 0xE4: case 0xE5: case 0xE6: case 0xE7: // IN, OUT imm8
    case 0xEC: case 0xED: case 0xEE: case 0xEF: // IN, OUT DX
    case 0x6C: case 0x6D: case 0x6E: case 0x6F: // INS, OUTS
      return true;
    case 0x0F: break;
    default: return false;
  }
  uint8_t op2;
  if (!InstructionByte(address, at + 1, &op2)) return false;
  switch (op2) {
    case 0x06: case 0x07: case 0x08: case 0x09:  // CLTS, SYSRET, INVD, WBINVD
    case 0x20: case 0x21: case 0x22: case 0x23:  // MOV to or from CR, DR
    case 0x30: case 0x32: case 0x33: case 0x35:  // WRMSR, RDMSR, RDPMC, SYSEXIT
    case 0x31:                                   // RDTSC where the system forbids it
      return true;
    case 0x00: case 0x01: break;                 // groups 6 and 7: the ModRM byte tells
    default: return false;
  }
  uint8_t modrm;
  if (!InstructionByte(address, at + 2, &modrm)) return false;
  int reg = (modrm >> 3) & 7;
  int mod = modrm >> 6;
  if (op2 == 0x00) return reg == 2 || reg == 3;                       // LLDT, LTR
  return (mod != 3 && (reg == 2 || reg == 3 || reg == 6 || reg == 7)) ||  // LGDT, LIDT, LMSW, INVLPG
         modrm == 0xF8;                                                // SWAPGS
}

uintptr_t InterruptedInstruction(const ucontext_t* context) {
  return Register(context, InstructionRegister);
}

uintptr_t InterruptedStack(const ucontext_t* context) { return Register(context, StackRegister); }

uintptr_t InterruptedFrame(const ucontext_t* context) { return Register(context, FrameRegister); }

void ResumeAt(ucontext_t* context, uintptr_t instruction) {
  SetRegister(context, InstructionRegister, instruction);
  SetRegister(context, REG_EFL, Register(context, REG_EFL) & ~uintptr_t{TrapFlag});
}

void MoveStack(ucontext_t* context, uintptr_t stack) { SetRegister(context, StackRegister, stack); }

uint32_t RefineFloatFault(uint32_t code, const ucontext_t* context) {
  uint32_t flags = UnmaskedFloatFlags(context);
  if (code == OsStatusFloatUnderflow && (flags & FloatDenormal) && !(flags & FloatUnderflow))
    return OsStatusFloatDenormalOperand;
  if (code == OsStatusFloatInvalidOperation && (flags & FloatStackFault)) return OsStatusFloatStackCheck;
  return code;
}
uint32_t RefineTrap(uint32_t code, const ucontext_t*) { return code; }

// Not a page fault: a general-protection fault (a privileged instruction, a
// non-canonical address) or, on i386, INTO and BOUND.
uint32_t KernelFaultCode(const ucontext_t* context) {
  long trap = context->uc_mcontext.gregs[REG_TRAPNO];
  if (trap == TrapOverflow) return OsStatusIntegerOverflow;
  if (trap == TrapBoundRange) return OsStatusArrayBoundsExceeded;
  if (trap == TrapGeneralProtection && IsPrivilegedInstruction(InterruptedInstruction(context)))
    return OsStatusPrivilegedInstruction;
  return OsStatusAccessViolation;
}
