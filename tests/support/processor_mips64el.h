// What the suites know of mips64el (processor_x86_64.h tells what each is).
// An integer division by zero is a conditional trap the compiler puts
// after the division (teq with code 7), and a trapping add that overflows
// raises the processor's overflow exception; Linux starts a process with
// floating-point exceptions disabled.
#pragma once

// jal or jalr, and its delay slot: the return point is 8 bytes on.
#define STAKECALC_TEST_CALL_LENGTH 4
#define STAKECALC_TEST_DELAY_SLOT 4
#define STAKECALC_TEST_OWN_TRAPS "divide-integer integer-overflow"
#define STAKECALC_TEST_OWN_DECLINED "breakpoint"
#define STAKECALC_TEST_FLOAT_MODES ""
// A record's return point names the routine whose prologue the walk reads
// to find the caller's record: the runtime tests' chains return into a
// routine of their own (MipsChainRoutine), whose record lies at its frame
// pointer.
#define STAKECALC_TEST_WALK_READS_RETURN_POINTS 1
#define STAKECALC_TEST_CHAIN_RETURN_POINT(i) \
  (reinterpret_cast<uintptr_t>(MipsChainReturnPoints) + 4 * ((i) % 512))
extern "C" const char MipsChainReturnPoints[];

#if defined(STAKECALC_FAULT_TRIGGERS)
namespace {

// A reserved function of the SPECIAL opcode.
[[gnu::noinline]] void RunIllegalInstruction() { __asm__ volatile(".word 0x0000000e"); }

// Coprocessor 0's status register: out of reach of user code.
[[gnu::noinline]] void RunPrivilegedInstruction() { __asm__ volatile("mfc0 $8, $12" ::: "$8"); }

[[gnu::noinline]] void HitBreakpoint() { __asm__ volatile("break"); }

[[gnu::noinline]] void FaultWithoutFramePointer() { __asm__ volatile("move $30, $0\n\t.word 0x0000000e"); }

volatile int Largest32 = 0x7FFFFFFF;

// add (not addu) traps on a signed overflow.
[[gnu::noinline]] void OverflowWithTrappingAdd() {
  int sum = Largest32;
  __asm__ volatile("add %0, %0, %1" : "+r"(sum) : "r"(1));
  IntegerSink = sum;
}

}  // namespace

#define STAKECALC_TEST_OWN_TRIGGERS {"breakpoint", HitBreakpoint}, {"integer-overflow", OverflowWithTrappingAdd},
#define STAKECALC_TEST_OWN_FLOAT_MODES
#endif

// CheckIoFromFrame: a 16-byte frame whose record lies at its frame pointer,
// as its prologue says, then s8 set to the record given.  EnterTrapResume:
// s8 is the record (the trap path's frame).  MipsChainRoutine: a prologue
// of that shape, then the return points of the runtime tests' chains.
#define STAKECALC_TEST_THUNKS_ASSEMBLY                   \
  STAKECALC_ASM_BEGIN("CheckIoFromFrame")                \
  ".set noreorder\n\t"                                   \
  "daddiu $29, $29, -16\n\t"                             \
  "sd $31, 8($29)\n\t"                                   \
  "sd $30, 0($29)\n\t"                                   \
  "move $30, $29\n\t"                                    \
  "move $30, $4\n\t"                                     \
  "ld $25, %call16(CheckIo)($28)\n\t"             \
  "jalr $25\n\t"                                         \
  "nop\n"                                                \
  ".globl CheckIoFromFrameReturn\n"                      \
  "CheckIoFromFrameReturn:\n\t"                          \
  "ld $31, 8($29)\n\t"                                   \
  "ld $30, 0($29)\n\t"                                   \
  "jr $31\n\t"                                           \
  "daddiu $29, $29, 16\n\t"                              \
  ".set reorder"                                         \
  STAKECALC_ASM_END("CheckIoFromFrame")                  \
  STAKECALC_ASM_BEGIN("EnterTrapResume")                 \
  ".set noreorder\n\t"                                   \
  "move $30, $4\n\t"                                     \
  "ld $25, %call16(TrapResume)($28)\n\t"          \
  "jr $25\n\t"                                           \
  "nop\n\t"                                              \
  ".set reorder"                                         \
  STAKECALC_ASM_END("EnterTrapResume")                   \
  STAKECALC_ASM_BEGIN("MipsChainRoutine")                \
  ".set noreorder\n\t"                                   \
  "daddiu $29, $29, -16\n\t"                             \
  "sd $31, 8($29)\n\t"                                   \
  "sd $30, 0($29)\n\t"                                   \
  "move $30, $29\n\t"                                    \
  "b 1f\n\t"                                             \
  "nop\n"                                                \
  ".globl MipsChainReturnPoints\n"                       \
  "MipsChainReturnPoints:\n\t"                           \
  ".fill 512, 4, 0\n"                                    \
  "1:\n\t"                                               \
  "ld $31, 8($29)\n\t"                                   \
  "ld $30, 0($29)\n\t"                                   \
  "jr $31\n\t"                                           \
  "daddiu $29, $29, 16\n\t"                              \
  ".set reorder"                                         \
  STAKECALC_ASM_END("MipsChainRoutine")
