// The Windows backend of the operating-system seam (platform.h): the kernel32
// services of a 32-bit console process, called as they are.
//
// Reads and writes are one ReadFile or WriteFile each: a blocking handle
// writes everything it is given, so what WriteFile reports is the answer.
// Error codes are GetLastError's, taken at once after the failing call.  The
// one code changed is ERROR_BROKEN_PIPE from ReadFile: a pipe whose writer
// has closed has simply come to its end, so the read delivers 0 bytes and
// succeeds, as at the end of a file.
//
// Faults reach the program through the process's unhandled-exception filter,
// which reads the exception code and the i386 register context.
#include "platform/platform.h"

#include <windows.h>

#if !defined(__i386__)
#error "the Windows backend reads the i386 register context: build for 32-bit Windows"
#endif

// The image's first byte as loaded, and the base it was linked for.  The
// linker places __ImageBase and relocates references to it; the preferred
// base is an absolute symbol, which no relocation touches (defined by the
// link option of stakecalc_platform_win32).
extern "C" const IMAGE_DOS_HEADER __ImageBase;
extern "C" const char PreferredImageBase __asm__("stakecalc_preferred_image_base");

namespace {

DWORD LastError;

HANDLE AsHandle(OsHandle handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

// ---- Console input and output ----------------------------------------------

OsHandle OsStandardHandle(OsStandardHandleId which) {
  static const DWORD Ids[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  return reinterpret_cast<OsHandle>(GetStdHandle(Ids[which]));
}

bool OsRead(OsHandle handle, uint8_t* buffer, int32_t capacity, int32_t* count) {
  DWORD got = 0;
  BOOL done = ReadFile(AsHandle(handle), buffer, static_cast<DWORD>(capacity), &got, nullptr);
  *count = static_cast<int32_t>(got);
  if (done) return true;
  DWORD error = GetLastError();
  if (error == ERROR_BROKEN_PIPE) {
    *count = 0;
    return true;
  }
  LastError = error;
  return false;
}

bool OsWrite(OsHandle handle, const uint8_t* bytes, int32_t count, int32_t* written) {
  DWORD put = 0;
  BOOL done = WriteFile(AsHandle(handle), bytes, static_cast<DWORD>(count), &put, nullptr);
  *written = static_cast<int32_t>(put);
  if (done) return true;
  LastError = GetLastError();
  return false;
}

uint32_t OsLastError() { return LastError; }

bool OsIsCharacterDevice(OsHandle handle) { return GetFileType(AsHandle(handle)) == FILE_TYPE_CHAR; }

// ---- Process ----------------------------------------------------------------

// Nothing to prepare: a write to a pipe whose reader has gone fails with
// ERROR_NO_DATA, and no signal ends the process.
void OsPrepareProcess() {}

[[noreturn]] void OsExitProcess(uint16_t status) {
  ExitProcess(status);
  __builtin_unreachable();
}

uint32_t OsFileAddress(uintptr_t address) {
  uintptr_t actual = reinterpret_cast<uintptr_t>(&__ImageBase);
  uintptr_t preferred = reinterpret_cast<uintptr_t>(&PreferredImageBase);
  return static_cast<uint32_t>(address - actual + preferred);
}

// ---- Traps ------------------------------------------------------------------

namespace {

OsTrapFilter Filter;

// The start-up thread: its stack segment, and its thread block, whose stack
// bounds say which part of the stack is committed.
DWORD StartupStackSegment;
const NT_TIB* StartupThreadBlock;

// Where the stop runs after a stack overflow: the thread's own stack has no
// room left for the end sequence.  A stop nested in the end sequence starts
// it again, at most once per pending trap record, so this holds them all.
alignas(16) uint8_t ReserveStack[256 * 1024];

enum : DWORD { TrapFlag = 0x100 };

// The process's unhandled-exception filter.  The frame pointer is taken
// only when the fault came on the start-up stack's segment; the common
// filter then decides (trap table, frame, pending records), and an accepted
// fault resumes where it says.
LONG WINAPI ProcessTrapFilter(EXCEPTION_POINTERS* pointers) {
  CONTEXT* context = pointers->ContextRecord;
  uint32_t code = pointers->ExceptionRecord->ExceptionCode;
  uintptr_t frameAtFault = context->SegSs == StartupStackSegment ? context->Ebp : 0;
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
  SetUnhandledExceptionFilter(ProcessTrapFilter);
}

void OsRecordStartupStack() {
  uint16_t segment;
  __asm__("movw %%ss, %0" : "=r"(segment));
  StartupStackSegment = segment;
  // The thread block's own address, at offset 0x18 of the block fs points to.
  const NT_TIB* block;
  __asm__("movl %%fs:0x18, %0" : "=r"(block));
  StartupThreadBlock = block;
}

void OsRaiseFault(uint32_t exceptionCode, uintptr_t instruction, uintptr_t frame) {
  if (Filter != nullptr) {
    OsFault fault = {exceptionCode, instruction, frame};
    uintptr_t resume = Filter(&fault);
    if (resume != 0) {
      __asm__ volatile("movl %1, %%ebp\n\tjmp *%0" : : "r"(resume), "r"(frame) : "memory");
      __builtin_unreachable();
    }
  }
  // As the system ends a process for an unhandled fault of this code.
  SetUnhandledExceptionFilter(nullptr);
  RaiseException(exceptionCode, EXCEPTION_NONCONTINUABLE, 0, nullptr);
  ExitProcess(exceptionCode);
}

void OsRemoveTrapFilter() {
  SetUnhandledExceptionFilter(nullptr);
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
