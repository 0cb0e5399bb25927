// A test program over the real start-up, traps and end sequence: it runs
// the case named by its first argument inside its own MainRoutine.  Every
// case that reaches the end sequence runs an exit handler first, which
// computes in extended precision and writes "exit handler 2.50", after
// "stack off its alignment" where it, or a routine before it, was entered
// with the stack pointer off the alignment the ABI gives a routine's entry.
//
// Stops: nest N (CheckIo N+1 calls deep), damaged-unaligned and
// damaged-beyond (a frame link made unfollowable), startup-state, normal-end,
// trap-in-handler.  Faults: each named after what it does, among them three
// beside the start-up stack that are no stack overflow, and one raised with
// the stack pointer off its alignment (fault-off-alignment).  And
// call-off-alignment: a routine called with the stack off it, which the
// check notices, then the normal end.
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cfloat>
#include <cstdlib>
#include <cstring>

#include "console/conversions.h"
#include "console/text_stream.h"
#include "extended/extended.h"
#include "runtime/check_io.h"
#include "runtime/frame_record.h"
#include "runtime/startup.h"
#include "platform/posix_memory.h"
#include "fault_triggers.h"

namespace {

const char* CaseName = "";
int CaseArgument = 0;

// What start-up left for MainRoutine: the link, and the processor's
// floating-point modes (OwnFloatModes).
uintptr_t LinkAtMain = 1;
uint32_t ModesAtMain[sizeof OwnFloatModes / sizeof OwnFloatModes[0]];

bool Is(const char* name) { return std::strcmp(CaseName, name) == 0; }

void WriteHex(const char* label, uint32_t value, int32_t digits) {
  Text line;
  TextAssign(&line, label, static_cast<int32_t>(std::strlen(label)));
  WriteText(&OutputStream, line, 0);
  FormatHex(value, digits, &line);
  WriteText(&OutputStream, line, 0);
  WriteLineEnd(&OutputStream);
}


// ---- Faults -----------------------------------------------------------------

void* FaultOnThread(void*) {
  *Unmapped = 1;
  return nullptr;
}

[[gnu::noinline]] void FaultOnAnotherThread() {
  pthread_t thread;
  pthread_create(&thread, nullptr, FaultOnThread, nullptr);
  pthread_join(thread, nullptr);
}

// The overflow of the extended arithmetic, raised by the x87 or delivered
// by the software format: off the start-up stack, declined all the same.
void* OverflowOnThread(void*) {
  StoreBeyondTheDoubleRange();
  return nullptr;
}

[[gnu::noinline]] void OverflowOnAnotherThread() {
  pthread_t thread;
  pthread_create(&thread, nullptr, OverflowOnThread, nullptr);
  pthread_join(thread, nullptr);
}

[[gnu::noinline]] void SendSegmentationSignal() { kill(getpid(), SIGSEGV); }

// Faults beside the start-up stack that are no stack overflow.  Where they
// lie is reckoned from the stack's bounds as the backend recorded them; a
// case that finds its place taken says so and goes on to the normal end.
void Note(const char* text) {
  Text line;
  TextAssign(&line, text, static_cast<int32_t>(std::strlen(text)));
  WriteText(&OutputStream, line, 0);
  WriteLineEnd(&OutputStream);
}

// The lowest address the start-up stack may grow to, or the first above it.
uintptr_t StartupStackEdge(bool top) {
  uintptr_t inside = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  uintptr_t outside = top ? UINTPTR_MAX : 0;
  while ((top ? outside - inside : inside - outside) > 1) {
    uintptr_t middle = top ? inside + (outside - inside) / 2 : outside + (inside - outside) / 2;
    if (InStartupStack(middle)) inside = middle;
    else outside = middle;
  }
  return top ? outside : inside;
}

constexpr uintptr_t MiB = 1024 * 1024;

bool Free(uintptr_t address) {
  if (!MemoryMapped(address, 1)) return true;
  Note("occupied");
  return false;
}

// One and a half MiB below the stack: more than the largest frame reaches
// from a stack pointer on it.
[[gnu::noinline]] void WriteFarBelowTheStack() {
  const uintptr_t below = StartupStackEdge(false) - 3 * MiB / 2;
  if (Free(below)) *reinterpret_cast<volatile char*>(below) = 1;
}

// The first unmapped page above the stack (under qemu-user a page of its
// own lies right above).
[[gnu::noinline]] void WriteAboveTheStack() {
  uintptr_t above = StartupStackEdge(true);
  for (int pages = 0; pages < 16 && MemoryMapped(above, 1); ++pages) above += PageSize();
  if (Free(above)) *reinterpret_cast<volatile char*>(above) = 1;
}

[[gnu::noinline]] void WriteToTheLowestPage(void* stack) { *static_cast<volatile char*>(stack) = 1; }

// Not a leaf: the fault comes with a frame record to walk, as a stack
// overflow's would.
void* RunOnAThreadStackBelowTheStack(void* stack) {
  WriteToTheLowestPage(stack);
  __asm__ volatile("" ::: "memory");  // the call stays a call
  return nullptr;
}

// A thread whose stack lies within the largest frame's reach below the
// start-up stack, mapped, its lowest page inaccessible: the thread writes
// there.  A fault of another thread's, declined, not the stack running out.
[[gnu::noinline]] void FaultOnAThreadStackBelowTheStack() {
  const size_t size = MiB / 2;
  void* wanted = reinterpret_cast<void*>(StartupStackEdge(false) - MiB / 4 - size);
  void* stack = mmap(wanted, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (stack != wanted) {
    Note("occupied");
    return;
  }
  mprotect(stack, PageSize(), PROT_NONE);
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstack(&attributes, static_cast<char*>(stack) + PageSize(), size - PageSize());
  pthread_t thread;
  if (pthread_create(&thread, &attributes, RunOnAThreadStackBelowTheStack, stack) == 0) pthread_join(thread, nullptr);
}

// Two routines that call each other with no locals in memory: each store
// into a new frame is its prologue's, so the stack runs out at one of them
// before it has made its frame record, and its caller is the other, whose
// frame is laid out otherwise (it keeps a value in a saved register).
[[gnu::noinline]] void RecurseAtEntryOther();

[[gnu::noinline]] void RecurseAtEntry() {
  if (KeepGoing) RecurseAtEntryOther();
  __asm__ volatile("" ::: "memory");  // the call stays a call
}

[[gnu::noinline]] void RecurseAtEntryOther() {
  const int kept = IntegerSink;
  if (KeepGoing) RecurseAtEntry();
  IntegerSink = kept;
}

[[gnu::noinline]] int RecurseInLargeFrames(int depth);

// Between two large frames a small one: the walk from the fault climbs
// through records of both layouts.
[[gnu::noinline]] int StepBetweenLargeFrames(int depth) {
  volatile char pad[16];
  pad[0] = static_cast<char>(depth);
  int sum = RecurseInLargeFrames(depth + 1);
  __asm__ volatile("" ::: "memory");  // the call stays a call
  return sum + pad[0];
}

// Frames of 384 KiB: the stack pointer goes that far past the stack's
// limit in one step, and the first store faults far below its lowest page.
[[gnu::noinline]] int RecurseInLargeFrames(int depth) {
  volatile char pad[384 * 1024];
  // The array's address escapes, so that no compiler keeps only the byte
  // it touches.
  __asm__ volatile("" : : "r"(pad) : "memory");
  pad[0] = static_cast<char>(depth);
  if (KeepGoing) return StepBetweenLargeFrames(depth) + pad[0];
  return pad[0];
}


// ---- Stops ------------------------------------------------------------------

[[gnu::noinline]] void Nest(int depth) {
  if (depth > 0) {
    Nest(depth - 1);
    __asm__ volatile("" ::: "memory");  // no call of Nest becomes a jump
    return;
  }
  PendingIoError = 106;
  CheckIo();
}

[[gnu::noinline]] void StopWithLink(uintptr_t link) {
  FrameRecord* own = const_cast<FrameRecord*>(STAKECALC_OWN_FRAME_RECORD());
  own->link = link;
  PendingIoError = 106;
  CheckIo();
}

// ---- The stack's alignment ------------------------------------------------------

// In the processor's assembly (tests/support/processor_CODE.S).
extern "C" uintptr_t StackPointerAtEntry();
#if !defined(STAKECALC_TEST_STACK_ALWAYS_ALIGNED)
extern "C" void CallOffStackAlignment(void (*routine)());
extern "C" void FaultOffStackAlignment();
#endif

bool EnteredOffAlignment = false;

// Compiled code keeps the stack pointer where its own entry had it, modulo
// the alignment, at every call it makes: so the routine in assembly is
// entered as this one was.
[[gnu::noinline]] void NoteTheStackAtEntry() {
  if (StackPointerAtEntry() % STAKECALC_TEST_STACK_ALIGNMENT != STAKECALC_TEST_STACK_AT_ENTRY)
    EnteredOffAlignment = true;
}

// ---- The program --------------------------------------------------------------

ExitRoutine SavedExitHandler;

// After a stop it runs in the routines the resumption or the check reached.
void ProbeExitHandler() {
  ExitHandler = SavedExitHandler;
  NoteTheStackAtEntry();
  Text line;
  if (EnteredOffAlignment) {
    TextAssign(&line, "stack off its alignment", 23);
    WriteText(&OutputStream, line, 0);
    WriteLineEnd(&OutputStream);
  }
  TextAssign(&line, "exit handler ", 13);
  WriteText(&OutputStream, line, 0);
  WriteReal(&OutputStream, ExtDiv(ExtFromInt(Ten), ExtFromInt(Four)), 0, 2, RealKindDouble);
  WriteLineEnd(&OutputStream);
  if (Is("trap-in-handler")) WriteToUnmappedAddress();
}

[[gnu::noinline]] void RunCase() {
  if (Is("nest")) Nest(CaseArgument);
  if (Is("damaged-unaligned"))
    StopWithLink(reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) + sizeof(uintptr_t) / 2);
  // Above the highest address a process has.
  if (Is("damaged-beyond"))
    StopWithLink(static_cast<uintptr_t>(sizeof(uintptr_t) == 8 ? 0x7FFFFFFFF000ull : 0xFFFFF000ull));
  if (Is("startup-state")) {
    for (size_t i = 0; OwnFloatModes[i].label != nullptr; ++i) WriteHex(OwnFloatModes[i].label, ModesAtMain[i], 4);
    WriteHex("main link ", static_cast<uint32_t>(LinkAtMain), 1);
    CheckIo();
  }
  if (Is("trap-in-handler")) Nest(0);

  if (Is("divide-integer")) DivideIntegerByZero();
  if (Is("divide-integer-64")) DivideInteger64ByZero();
  if (Is("access-violation")) WriteToUnmappedAddress();
  if (Is("stack-overflow")) Recurse(0);
  if (Is("stack-overflow-large-frame")) RecurseInLargeFrames(0);
  if (Is("stack-overflow-at-entry")) RecurseAtEntry();
  if (Is("illegal-instruction")) RunIllegalInstruction();
  if (Is("privileged-instruction")) RunPrivilegedInstruction();
  if (Is("divide-float")) DivideFloatByZero();
  if (Is("invalid-float")) DivideZeroByZero();
  if (Is("overflow-float")) StoreBeyondTheDoubleRange();
  if (Is("no-frame-pointer")) FaultWithoutFramePointer();
#if !defined(STAKECALC_TEST_STACK_ALWAYS_ALIGNED)
  if (Is("fault-off-alignment")) FaultOffStackAlignment();
  if (Is("call-off-alignment")) CallOffStackAlignment(NoteTheStackAtEntry);
#endif
#if defined(STAKECALC_TEST_BREAKPOINT_INSTRUCTION)
  if (Is("breakpoint")) HitBreakpoint();
#endif
  for (const NamedTrigger& own : OwnTriggers)
    if (own.name != nullptr && Is(own.name)) own.run();
  if (Is("other-thread")) FaultOnAnotherThread();
  if (Is("overflow-other-thread")) OverflowOnAnotherThread();
  if (Is("signal-from-outside")) SendSegmentationSignal();
  if (Is("write-far-below-the-stack")) WriteFarBelowTheStack();
  if (Is("write-above-the-stack")) WriteAboveTheStack();
  if (Is("thread-stack-below-the-stack")) FaultOnAThreadStackBelowTheStack();
  __asm__ volatile("" ::: "memory");
}

}  // namespace

extern "C" [[noreturn]] void MainRoutine() {
  for (size_t i = 0; OwnFloatModes[i].label != nullptr; ++i) ModesAtMain[i] = OwnFloatModes[i].read();
  LinkAtMain = STAKECALC_OWN_FRAME_RECORD()->link;
  StartModules();
  SavedExitHandler = ExitHandler;
  ExitHandler = ProbeExitHandler;
  RunCase();
  ProgramEnd();
}

int main(int argc, char** argv) {
  if (argc > 1) CaseName = argv[1];
  if (argc > 2) CaseArgument = std::atoi(argv[2]);
  // No core files from the cases that die, and a stack overflow that comes
  // within a bounded stack whatever the caller's limit.
  struct rlimit none = {0, 0};
  setrlimit(RLIMIT_CORE, &none);
  struct rlimit stack;
  if (getrlimit(RLIMIT_STACK, &stack) == 0 && (stack.rlim_cur == RLIM_INFINITY || stack.rlim_cur > (8u << 20))) {
    stack.rlim_cur = 8u << 20;
    setrlimit(RLIMIT_STACK, &stack);
  }
  StartProgram();
}
