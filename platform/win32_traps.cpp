// The Windows backend's traps (platform.h): the process's unhandled-exception
// filter, which reads the exception code and the i386 register context, and
// the start-up thread's stack.
#include "platform/platform.h"
#include "platform/processor.h"
#include "platform/win32_calls.h"

namespace {

OsTrapFilter Filter;

// The start-up thread's stack: the whole of its reservation,
// [StartupStackLow, StartupStackTop), and its thread block, whose bounds
// say which part of it is committed.
uintptr_t StartupStackLow;
uintptr_t StartupStackTop;
const NT_TIB* StartupThreadBlock;

// Where the stop runs after a stack overflow: the thread's own stack has no
// room left for the end sequence.  A stop nested in the end sequence starts
// it again, at most once per pending trap record, so this holds them all.
alignas(16) uint8_t ReserveStack[256 * 1024];

enum : DWORD { TrapFlag = 0x100 };

// Every thread has a stack of its own, but all of them share one stack
// segment: the stack pointer tells whose stack a fault came on.  Only the
// start-up thread's frames, on its stack or, after an overflow, on the
// reserve stack, can be walked.
bool OnStartupThreadsStack(uintptr_t stack) {
  uintptr_t reserve = reinterpret_cast<uintptr_t>(ReserveStack);
  return (stack >= StartupStackLow && stack < StartupStackTop) ||
         (stack >= reserve && stack < reserve + sizeof ReserveStack);
}

// The process's unhandled-exception filter.  The frame pointer is taken
// only when the fault came on the start-up thread's stack; the common
// filter then decides (trap table, frame, pending records), and an accepted
// fault resumes where it says.
LONG WINAPI ProcessTrapFilter(EXCEPTION_POINTERS* pointers) {
  CONTEXT* context = pointers->ContextRecord;
  uint32_t code = pointers->ExceptionRecord->ExceptionCode;
  uintptr_t frameAtFault = OnStartupThreadsStack(context->Esp) ? context->Ebp : 0;
  OsFault fault = {code, context->Eip, frameAtFault};
  uintptr_t resume = Filter != nullptr ? Filter(&fault) : 0;
  if (resume == 0) return EXCEPTION_CONTINUE_SEARCH;
  context->Eip = static_cast<DWORD>(resume);
  // A single step leaves the trap flag set: the resumption must not step.
  context->EFlags &= ~TrapFlag;
  if (code == OsStatusStackOverflow)
    context->Esp = static_cast<DWORD>(reinterpret_cast<uintptr_t>(ReserveStack) + sizeof ReserveStack);
  return EXCEPTION_CONTINUE_EXECUTION;
}

}  // namespace

void OsInstallTrapFilter(OsTrapFilter filter) {
  Filter = filter;
  Win32.setUnhandledExceptionFilter(ProcessTrapFilter);
}

void OsRecordStartupStack() {
  // The thread block's own address, at offset 0x18 of the block fs points to.
  const NT_TIB* block;
  __asm__("movl %%fs:0x18, %0" : "=r"(block));
  StartupThreadBlock = block;
  StartupStackTop = reinterpret_cast<uintptr_t>(block->StackBase);
  // The reservation the stack grows down into, guard pages and all.
  MEMORY_BASIC_INFORMATION region;
  if (Win32.virtualQuery(__builtin_frame_address(0), &region, sizeof region) == sizeof region)
    StartupStackLow = reinterpret_cast<uintptr_t>(region.AllocationBase);
  else
    StartupStackLow = reinterpret_cast<uintptr_t>(block->StackLimit);
}

void OsRaiseFault(uint32_t exceptionCode, uintptr_t instruction, uintptr_t frame) {
  if (Filter != nullptr) {
    uintptr_t stack = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    OsFault fault = {exceptionCode, instruction, OnStartupThreadsStack(stack) ? frame : 0};
    uintptr_t resume = Filter(&fault);
    if (resume != 0) ContinueWithFrame(resume, frame);
  }
  // As the system ends a process for an unhandled fault of this code.
  Win32.setUnhandledExceptionFilter(nullptr);
  Win32.raiseException(exceptionCode, EXCEPTION_NONCONTINUABLE, 0, nullptr);
  Win32.exitProcess(exceptionCode);
  __builtin_unreachable();
}

void OsRemoveTrapFilter() {
  Win32.setUnhandledExceptionFilter(nullptr);
  Filter = nullptr;
}

// The committed part of the stack, [StackLimit, StackBase), can be read
// without a fault; StackLimit moves down as the stack grows.
bool OsOnStartupStack(uintptr_t address, uintptr_t size) {
  if (StartupThreadBlock == nullptr || size == 0) return false;
  uintptr_t low = reinterpret_cast<uintptr_t>(StartupThreadBlock->StackLimit);
  uintptr_t top = reinterpret_cast<uintptr_t>(StartupThreadBlock->StackBase);
  return address >= low && address < top && size <= top - address;
}
