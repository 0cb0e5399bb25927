// The POSIX backend of the operating-system seam (platform.h): the services
// of a Windows console process, built on file descriptors and signals.
//
// Handles are descriptors 0, 1 and 2.  A read is one read(); a write loops
// until everything is written, as a write to a blocking Windows handle does.
// Interrupted calls are retried, and a non-blocking descriptor inherited from
// the caller is waited on with poll(), since a Windows console read waits.
// Failure codes are given in Windows numbering.
#include "platform/platform.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

uint32_t LastError;

enum Direction { ForReading, ForWriting };

// errno in Windows numbering.
uint32_t WindowsErrorOf(int error, Direction direction) {
  switch (error) {
    case EBADF: return 6;        // ERROR_INVALID_HANDLE
    case EACCES:
    case EPERM: return 5;        // ERROR_ACCESS_DENIED
    case ENOSPC:
    case EDQUOT: return 112;     // ERROR_DISK_FULL
    case EPIPE: return 232;      // ERROR_NO_DATA: the pipe is being closed
    case EIO: return direction == ForReading ? 30 : 29;  // ERROR_READ_FAULT, ERROR_WRITE_FAULT
    case EISDIR: return 1;       // ERROR_INVALID_FUNCTION
    case EINVAL: return 87;      // ERROR_INVALID_PARAMETER
    case EFAULT: return 998;     // ERROR_NOACCESS
    case EFBIG: return 223;      // ERROR_FILE_TOO_LARGE
    case ENXIO:
    case ENODEV: return 21;      // ERROR_NOT_READY
    case ECONNRESET: return 64;  // ERROR_NETNAME_DELETED
    default: return 31;          // ERROR_GEN_FAILURE
  }
}

// Waits until the descriptor is ready after EAGAIN; false when poll() itself
// fails, with errno telling why.
bool AwaitReady(int descriptor, short events) {
  struct pollfd wanted = {descriptor, events, 0};
  for (;;) {
    int ready = poll(&wanted, 1, -1);
    if (ready >= 0) return true;
    if (errno != EINTR) return false;
  }
}

bool Retryable(int descriptor, Direction direction) {
  if (errno == EINTR) return true;
  if (errno == EAGAIN || errno == EWOULDBLOCK)
    return AwaitReady(descriptor, direction == ForReading ? POLLIN : POLLOUT);
  return false;
}

}  // namespace

OsHandle OsStandardHandle(OsStandardHandleId which) { return static_cast<OsHandle>(which); }

bool OsRead(OsHandle handle, uint8_t* buffer, int32_t capacity, int32_t* count) {
  int descriptor = static_cast<int>(handle);
  for (;;) {
    ssize_t got = read(descriptor, buffer, static_cast<size_t>(capacity));
    if (got >= 0) {
      *count = static_cast<int32_t>(got);
      return true;
    }
    if (!Retryable(descriptor, ForReading)) break;
  }
  LastError = WindowsErrorOf(errno, ForReading);
  *count = 0;
  return false;
}

bool OsWrite(OsHandle handle, const uint8_t* bytes, int32_t count, int32_t* written) {
  int descriptor = static_cast<int>(handle);
  int32_t done = 0;
  while (done < count) {
    ssize_t put = write(descriptor, bytes + done, static_cast<size_t>(count - done));
    if (put > 0) {
      done += static_cast<int32_t>(put);
      continue;
    }
    if (put < 0 && Retryable(descriptor, ForWriting)) continue;
    // write() of a non-empty buffer never returns 0 on a descriptor that
    // can take bytes; take it as a device that cannot.
    LastError = put < 0 ? WindowsErrorOf(errno, ForWriting) : 29;
    *written = done;
    return false;
  }
  *written = done;
  return true;
}

uint32_t OsLastError() { return LastError; }

bool OsIsCharacterDevice(OsHandle handle) {
  struct stat status;
  if (fstat(static_cast<int>(handle), &status) != 0) return false;
  return S_ISCHR(status.st_mode);
}

// A pipe whose reader has gone, and a terminal that hangs up, make the next
// write or read fail (EPIPE, EIO) instead of killing the process: the stop
// then ends it with its number, as on Windows.
void OsPrepareProcess() {
  signal(SIGPIPE, SIG_IGN);
  signal(SIGHUP, SIG_IGN);
}

// ==== Process and traps ======================================================
//
// Faults arrive as signals (SIGFPE, SIGSEGV, SIGBUS, SIGILL, SIGTRAP), taken
// on an alternate signal stack.  The handler names each fault by its Windows
// exception code and asks the trap filter.  An accepted fault resumes where
// the filter says; after a stack overflow on a reserve stack of our own,
// since the thread's stack is exhausted and the stop must still write its
// report.  A declined one gets its default disposition back and is raised
// again, so the process ends as it would have without a handler: raised
// rather than retried, since a trap (int3, a single step) would just go on.
//
// The handler calls only async-signal-safe functions and allocates nothing.

#include <fcntl.h>
#include <link.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <ucontext.h>

[[noreturn]] void OsExitProcess(uint16_t status) { _exit(status); }

// The executable's ELF header, placed by the linker at its first segment.
extern "C" const ElfW(Ehdr) __ehdr_start __attribute__((visibility("hidden")));

namespace {

// Run-time address minus file address: where the first segment (the one
// holding the ELF header) was loaded, less the address it is linked at.
uintptr_t LoadBias() {
  const ElfW(Ehdr)* header = &__ehdr_start;
  uintptr_t base = reinterpret_cast<uintptr_t>(header);
  const ElfW(Phdr)* segments = reinterpret_cast<const ElfW(Phdr)*>(base + header->e_phoff);
  for (int i = 0; i < header->e_phnum; ++i)
    if (segments[i].p_type == PT_LOAD && segments[i].p_offset == 0) return base - segments[i].p_vaddr;
  return base;
}

}  // namespace

uint32_t OsFileAddress(uintptr_t address) { return static_cast<uint32_t>(address - LoadBias()); }

namespace {

constexpr uintptr_t PageSize = 4096;  // the x86 page
// Linux keeps this much unmapped below a growing stack (stack_guard_gap).
constexpr uintptr_t StackGuardGap = uintptr_t{1} << 20;
// A fault this far below the stack pointer, or anywhere above it, is the
// stack running out; probes of a large frame land there.
constexpr uintptr_t StackProbeReach = 64 * 1024;

// The start-up thread's stack: [StartupStackLow, StartupStackTop) is all the
// addresses it may grow to, the mapped part being the top end of it.
uintptr_t StartupStackLow;
uintptr_t StartupStackTop;

alignas(16) uint8_t SignalStack[64 * 1024];

// Where the stop runs after a stack overflow.  Its lowest page is made
// inaccessible, so that overflowing it too is a stack overflow, not a
// silent overwrite of the data below.
alignas(PageSize) uint8_t ReserveStack[PageSize + 256 * 1024];

OsTrapFilter Filter;

const int TrapSignals[] = {SIGFPE, SIGSEGV, SIGBUS, SIGILL, SIGTRAP};

int HexDigit(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

// From /proc/self/maps: the end of the mapping holding `address` and the end
// of the mapping below it (0 if none).
bool FindMapping(uintptr_t address, uintptr_t* belowEnd, uintptr_t* end) {
  int maps = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  if (maps < 0) return false;
  uintptr_t lineStart = 0, lineEnd = 0, previousEnd = 0;
  int field = 0;  // 0: start address, 1: end address, 2: the rest of the line
  bool found = false;
  uint8_t chunk[4096];
  while (!found) {
    ssize_t got = read(maps, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    for (ssize_t i = 0; i < got && !found; ++i) {
      uint8_t c = chunk[i];
      if (c == '\n') {
        if (lineStart <= address && address < lineEnd) {
          *belowEnd = previousEnd;
          *end = lineEnd;
          found = true;
        }
        previousEnd = lineEnd;
        lineStart = lineEnd = 0;
        field = 0;
      } else if (field == 0) {
        if (c == '-') field = 1; else lineStart = lineStart * 16 + static_cast<uintptr_t>(HexDigit(c));
      } else if (field == 1) {
        if (c == ' ') field = 2; else lineEnd = lineEnd * 16 + static_cast<uintptr_t>(HexDigit(c));
      }
    }
  }
  close(maps);
  return found;
}

bool InStartupStack(uintptr_t address) {
  return address >= StartupStackLow && address < StartupStackTop;
}

bool InReserveGuard(uintptr_t address) {
  uintptr_t guard = reinterpret_cast<uintptr_t>(ReserveStack);
  return address >= guard && address < guard + PageSize;
}

bool InReserveStack(uintptr_t address) {
  uintptr_t low = reinterpret_cast<uintptr_t>(ReserveStack) + PageSize;
  return address >= low && address < reinterpret_cast<uintptr_t>(ReserveStack) + sizeof ReserveStack;
}

// Every page of [address, address + size) is mapped: mincore fails on a
// range with a hole, without touching it.
bool Mapped(uintptr_t address, uintptr_t size) {
  uintptr_t last = (address + size - 1) & ~(PageSize - 1);
  for (uintptr_t page = address & ~(PageSize - 1);; page += PageSize) {
    unsigned char resident;
    if (mincore(reinterpret_cast<void*>(page), PageSize, &resident) != 0) return false;
    if (page == last) return true;
  }
}

// ---- The interrupted context, per processor --------------------------------

#if defined(__x86_64__)
enum { InstructionRegister = REG_RIP, StackRegister = REG_RSP, FrameRegister = REG_RBP };
#elif defined(__i386__)
enum { InstructionRegister = REG_EIP, StackRegister = REG_UESP, FrameRegister = REG_EBP };
#else
#error "the POSIX trap handling reads x86-64 and i386 contexts"
#endif

uintptr_t Register(const ucontext_t* context, int which) {
  return static_cast<uintptr_t>(context->uc_mcontext.gregs[which]);
}

void SetRegister(ucontext_t* context, int which, uintptr_t value) {
  context->uc_mcontext.gregs[which] = static_cast<greg_t>(value);
}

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

// Instructions that fault with a general-protection fault outside ring 0 (or
// with I/O privilege): what Windows reports as a privileged instruction.
bool IsPrivilegedInstruction(const uint8_t* code) {
  int i = 0;
  for (; i < 14; ++i) {
    uint8_t b = code[i];
    bool prefix = b == 0x26 || b == 0x2E || b == 0x36 || b == 0x3E || b == 0x64 || b == 0x65 ||
                  b == 0x66 || b == 0x67 || b == 0xF0 || b == 0xF2 || b == 0xF3;
#if defined(__x86_64__)
    prefix = prefix || (b >= 0x40 && b <= 0x4F);  // REX
#endif
    if (!prefix) break;
  }
  uint8_t op = code[i];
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
  uint8_t op2 = code[i + 1];
  int reg = (code[i + 2] >> 3) & 7;
  int mod = code[i + 2] >> 6;
  switch (op2) {
    case 0x06: case 0x07: case 0x08: case 0x09:  // CLTS, SYSRET, INVD, WBINVD
    case 0x20: case 0x21: case 0x22: case 0x23:  // MOV to or from CR, DR
    case 0x30: case 0x32: case 0x33: case 0x35:  // WRMSR, RDMSR, RDPMC, SYSEXIT
    case 0x31:                                   // RDTSC where the system forbids it
      return true;
    case 0x00: return reg == 2 || reg == 3;                       // LLDT, LTR
    case 0x01: return (mod != 3 && (reg == 2 || reg == 3 || reg == 6 || reg == 7)) ||  // LGDT, LIDT, LMSW, INVLPG
                      code[i + 2] == 0xF8;                          // SWAPGS
    default: return false;
  }
}

bool IsStackOverflow(uintptr_t address, uintptr_t stack) {
  if (InReserveGuard(address)) return true;
  return InStartupStack(stack) && InStartupStack(address) && address + StackProbeReach >= stack;
}

// The Windows exception code of a fault reported by the system (si_code
// above 0), or 0 for a signal that names none.
uint32_t ExceptionCodeOf(int signal, const siginfo_t* info, const ucontext_t* context) {
  int code = info->si_code;
  switch (signal) {
    case SIGFPE: {
      uint32_t flags = UnmaskedFloatFlags(context);
      switch (code) {
        case FPE_INTDIV: return OsStatusIntegerDivideByZero;
        case FPE_INTOVF: return OsStatusIntegerOverflow;
        case FPE_FLTDIV: return OsStatusFloatDivideByZero;
        case FPE_FLTOVF: return OsStatusFloatOverflow;
        case FPE_FLTRES: return OsStatusFloatInexactResult;
        case FPE_FLTSUB: return OsStatusArrayBoundsExceeded;
        // Linux reports a denormal operand as an underflow.
        case FPE_FLTUND:
          return (flags & FloatDenormal) && !(flags & FloatUnderflow) ? OsStatusFloatDenormalOperand
                                                                      : OsStatusFloatUnderflow;
        case FPE_FLTINV:
          return (flags & FloatStackFault) ? OsStatusFloatStackCheck : OsStatusFloatInvalidOperation;
        default: return 0;
      }
    }
    case SIGSEGV: {
      if (code == SI_KERNEL) {
        // Not a page fault: a general-protection fault (a privileged
        // instruction, a non-canonical address) or, on i386, INTO and BOUND.
        long trap = context->uc_mcontext.gregs[REG_TRAPNO];
        if (trap == TrapOverflow) return OsStatusIntegerOverflow;
        if (trap == TrapBoundRange) return OsStatusArrayBoundsExceeded;
        const uint8_t* instruction =
            reinterpret_cast<const uint8_t*>(Register(context, InstructionRegister));
        if (trap == TrapGeneralProtection && IsPrivilegedInstruction(instruction))
          return OsStatusPrivilegedInstruction;
        return OsStatusAccessViolation;
      }
      if (code == SEGV_BNDERR) return OsStatusArrayBoundsExceeded;
      uintptr_t address = reinterpret_cast<uintptr_t>(info->si_addr);
      if ((code == SEGV_MAPERR || code == SEGV_ACCERR) &&
          IsStackOverflow(address, Register(context, StackRegister)))
        return OsStatusStackOverflow;
      return OsStatusAccessViolation;
    }
    case SIGBUS:
      return code == BUS_ADRALN ? OsStatusDatatypeMisalignment : OsStatusInPageError;
    case SIGILL:
      return code == ILL_PRVOPC || code == ILL_PRVREG ? OsStatusPrivilegedInstruction
                                                      : OsStatusIllegalInstruction;
    case SIGTRAP:
      // Windows reports a hardware breakpoint as a single step too.
      if (code == TRAP_TRACE || code == TRAP_HWBKPT) return OsStatusSingleStep;
      if (code == TRAP_BRKPT || code == SI_KERNEL) return OsStatusBreakpoint;  // int3: SI_KERNEL
      return 0;
    default:
      return 0;
  }
}

void Decline(int signal) {
  struct sigaction fallback;
  memset(&fallback, 0, sizeof fallback);
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  raise(signal);  // blocked here: delivered, by default, as the handler returns
}

void OnTrapSignal(int signal, siginfo_t* info, void* context) {
  ucontext_t* interrupted = static_cast<ucontext_t*>(context);
  // A signal sent by a process (si_code 0 or below) is no fault.
  uint32_t code = info->si_code > 0 ? ExceptionCodeOf(signal, info, interrupted) : 0;
  uintptr_t resume = 0;
  if (code != 0 && Filter != nullptr) {
    uintptr_t stack = Register(interrupted, StackRegister);
    bool ownStack = InStartupStack(stack) || InReserveStack(stack);
    OsFault fault = {code, Register(interrupted, InstructionRegister),
                     ownStack ? Register(interrupted, FrameRegister) : 0};
    resume = Filter(&fault);
  }
  if (resume == 0) {
    Decline(signal);
    return;
  }
  SetRegister(interrupted, InstructionRegister, resume);
  SetRegister(interrupted, REG_EFL, Register(interrupted, REG_EFL) & ~uintptr_t{TrapFlag});
  if (code == OsStatusStackOverflow)
    SetRegister(interrupted, StackRegister, reinterpret_cast<uintptr_t>(ReserveStack) + sizeof ReserveStack);
}

}  // namespace

void OsInstallTrapFilter(OsTrapFilter filter) {
  Filter = filter;
  stack_t alternate;
  memset(&alternate, 0, sizeof alternate);
  alternate.ss_sp = SignalStack;
  alternate.ss_size = sizeof SignalStack;
  sigaltstack(&alternate, nullptr);
  mprotect(ReserveStack, PageSize, PROT_NONE);

  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_sigaction = OnTrapSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigfillset(&action.sa_mask);
  for (int signal : TrapSignals) sigaction(signal, &action, nullptr);
}

void OsRecordStartupStack() {
  uintptr_t here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  uintptr_t belowEnd = 0, top = 0;
  if (!FindMapping(here, &belowEnd, &top)) {
    // No /proc: every frame record from here on lies below this page's end.
    top = (here | (PageSize - 1)) + 1;
  }
  struct rlimit limit;
  uintptr_t most = top;
  if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < top)
    most = static_cast<uintptr_t>(limit.rlim_cur);
  uintptr_t low = top - most > StackGuardGap ? top - most - StackGuardGap : 0;
  StartupStackLow = low > belowEnd ? low : belowEnd;
  StartupStackTop = top;
}

void OsRemoveTrapFilter() {
  struct sigaction fallback;
  memset(&fallback, 0, sizeof fallback);
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  for (int signal : TrapSignals) sigaction(signal, &fallback, nullptr);
  Filter = nullptr;
}

bool OsOnStartupStack(uintptr_t address, uintptr_t size) {
  if (size == 0 || !InStartupStack(address) || size > StartupStackTop - address) return false;
  return Mapped(address, size);
}
