// The POSIX backend's traps (platform.h).  Faults arrive as signals
// (SIGFPE, SIGSEGV, SIGBUS, SIGILL, SIGTRAP), taken on an alternate signal
// stack.  The handler names each fault by its Windows exception code and
// asks the trap filter.  An accepted fault resumes where the filter says;
// after a stack overflow on a reserve stack of our own, since the thread's
// stack is exhausted and the stop must still write its report.  A declined
// one gets its default disposition back and is raised again, so the process
// ends as it would have without a handler: raised rather than retried, since
// a trap (int3, a single step) would just go on.
//
// The handler calls only async-signal-safe functions and allocates nothing.
// What it reads of the interrupted context is the processor part's
// (posix_trap_processor.h).
#include "platform/platform.h"
#include "platform/posix_memory.h"
#include "platform/processor.h"
#include "platform/posix_trap_processor.h"

#include <signal.h>
#include <atomic>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// A stack pointer this far below the stack's lowest address is the stack
// running out; probes of a large frame take it there.
constexpr uintptr_t StackProbeReach = 64 * 1024;

// How far one frame may reach below the stack pointer, or move it past the
// stack's lowest address, before its first store faults: as far as Linux
// keeps unmapped below a growing stack (its stack guard gap), for the same
// reason.  The compiler may store into a new frame before it moves the
// stack pointer down to it.
constexpr uintptr_t LargestFrame = 1024 * 1024;

alignas(16) uint8_t SignalStack[64 * 1024];

// Where the stop runs after a stack overflow.  Its lowest page is made
// inaccessible, so that overflowing it too is a stack overflow, not a
// silent overwrite of the data below; room is kept for the largest page.
alignas(LargestPageSize) uint8_t ReserveStack[LargestPageSize + 256 * 1024];

// The filter, and the word a signal handler may read that says it is there
// (not every processor has a lock-free atomic pointer: armel has none): set
// after the filter, cleared before it goes, a signal fence between.
OsTrapFilter Filter;
volatile sig_atomic_t FilterInstalled;

OsTrapFilter InstalledFilter() {
  if (FilterInstalled == 0) return nullptr;
  std::atomic_signal_fence(std::memory_order_acquire);
  return Filter;
}

const int TrapSignals[] = {SIGFPE, SIGSEGV, SIGBUS, SIGILL, SIGTRAP};

bool InReserveGuard(uintptr_t address) {
  uintptr_t guard = reinterpret_cast<uintptr_t>(ReserveStack);
  return address >= guard && address < guard + PageSize();
}

bool InReserveStack(uintptr_t address) {
  uintptr_t low = reinterpret_cast<uintptr_t>(ReserveStack) + PageSize();
  return address >= low && address < reinterpret_cast<uintptr_t>(ReserveStack) + sizeof ReserveStack;
}

// The stack pointer within the start-up stack, or moved beneath its lowest
// address by the frame whose first store faults: qemu-user gives a program
// a stack of fixed size with a guard page right under it, and a frame of
// some hundred KiB goes past both.  That far below, only where nothing is
// mapped, so that a thread's stack lying there is never taken for it.
bool StackPointerOnOrPastTheStack(uintptr_t stack) {
  if (InStartupStackOrBelow(stack, StackProbeReach)) return true;
  return InStartupStackOrBelow(stack, LargestFrame) && !MemoryMapped(stack, 1);
}

bool IsStackOverflow(uintptr_t address, uintptr_t stack) {
  if (InReserveGuard(address)) return true;
  return StackPointerOnOrPastTheStack(stack) && InStartupStackOrBelow(address, 2 * LargestFrame) &&
         address + LargestFrame >= stack;
}

uint32_t FloatFaultCode(int code) {
  switch (code) {
    case FPE_INTDIV: return OsStatusIntegerDivideByZero;
    case FPE_INTOVF: return OsStatusIntegerOverflow;
    case FPE_FLTDIV: return OsStatusFloatDivideByZero;
    case FPE_FLTOVF: return OsStatusFloatOverflow;
    case FPE_FLTRES: return OsStatusFloatInexactResult;
    case FPE_FLTSUB: return OsStatusArrayBoundsExceeded;
    case FPE_FLTUND: return OsStatusFloatUnderflow;
    case FPE_FLTINV: return OsStatusFloatInvalidOperation;
    default: return 0;
  }
}

// The Windows exception code of a fault reported by the system (si_code
// above 0), or 0 for a signal that names none.
uint32_t ExceptionCodeOf(int signal, const siginfo_t* info, const ucontext_t* context) {
  int code = info->si_code;
  switch (signal) {
    case SIGFPE: {
      uint32_t named = FloatFaultCode(code);
      return named == 0 ? 0 : RefineFloatFault(named, context);
    }
    case SIGSEGV: {
      if (code == SI_KERNEL) return KernelFaultCode(context);
      if (code == SEGV_BNDERR) return OsStatusArrayBoundsExceeded;
      uintptr_t address = reinterpret_cast<uintptr_t>(info->si_addr);
      if ((code == SEGV_MAPERR || code == SEGV_ACCERR) &&
          IsStackOverflow(address, InterruptedStack(context)))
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
      if (code == TRAP_BRKPT || code == SI_KERNEL)  // int3: SI_KERNEL
        return RefineTrap(OsStatusBreakpoint, context);
      return 0;
    default:
      return 0;
  }
}

// The system's default action for `signal` again (safe in a handler).
void RestoreDefaultAction(int signal) {
  struct sigaction fallback;
  memset(&fallback, 0, sizeof fallback);
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
}

void Decline(int signal) {
  RestoreDefaultAction(signal);
  raise(signal);  // blocked here: delivered, by default, as the handler returns
}

void OnTrapSignal(int signal, siginfo_t* info, void* context) {
  ucontext_t* interrupted = static_cast<ucontext_t*>(context);
  // A signal sent by a process (si_code 0 or below) is no fault.
  uint32_t code = info->si_code > 0 ? ExceptionCodeOf(signal, info, interrupted) : 0;
  uintptr_t resume = 0;
  const OsTrapFilter filter = InstalledFilter();
  if (code != 0 && filter != nullptr) {
    uintptr_t stack = InterruptedStack(interrupted);
    bool ownStack = InStartupStack(stack) || InReserveStack(stack) || code == OsStatusStackOverflow;
    OsFault fault = {code, InterruptedInstruction(interrupted),
                     ownStack ? InterruptedFrame(interrupted) : 0};
    resume = filter(&fault);
  }
  if (resume == 0) {
    Decline(signal);
    return;
  }
  ResumeAt(interrupted, resume);
  if (code == OsStatusStackOverflow)
    MoveStack(interrupted, reinterpret_cast<uintptr_t>(ReserveStack) + sizeof ReserveStack);
}

}  // namespace

void OsInstallTrapFilter(OsTrapFilter filter) {
  Filter = filter;
  std::atomic_signal_fence(std::memory_order_release);
  FilterInstalled = filter != nullptr;
  stack_t alternate;
  memset(&alternate, 0, sizeof alternate);
  alternate.ss_sp = SignalStack;
  alternate.ss_size = sizeof SignalStack;
  sigaltstack(&alternate, nullptr);
  mprotect(ReserveStack, PageSize(), PROT_NONE);

  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_sigaction = OnTrapSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigfillset(&action.sa_mask);
  for (int signal : TrapSignals) sigaction(signal, &action, nullptr);
}

void OsRaiseFault(uint32_t exceptionCode, uintptr_t instruction, uintptr_t frame) {
  const OsTrapFilter filter = InstalledFilter();
  if (filter != nullptr) {
    uintptr_t stack = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    bool ownStack = InStartupStack(stack) || InReserveStack(stack);
    OsFault fault = {exceptionCode, instruction, ownStack ? frame : 0};
    uintptr_t resume = filter(&fault);
    if (resume != 0) ContinueWithFrame(resume, frame);
  }
  // As an unhandled SIGFPE ends a process.
  RestoreDefaultAction(SIGFPE);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, SIGFPE);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(SIGFPE);
  _exit(128 + SIGFPE);
}

void OsRemoveTrapFilter() {
  for (int signal : TrapSignals) RestoreDefaultAction(signal);
  FilterInstalled = 0;
  std::atomic_signal_fence(std::memory_order_release);
  Filter = nullptr;
  // The reserve stack's guard page becomes ordinary data again, as a
  // process that goes on after this (a test program) expects of its data.
  mprotect(ReserveStack, PageSize(), PROT_READ | PROT_WRITE);
}
