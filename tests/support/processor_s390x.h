// What the suites know of s390x (processor_x86_64.h tells what each is).
// Linux starts a process with every floating-point exception masked; an
// integer division by zero traps.  Linux gives no breakpoint to a process
// that is not being traced: the opcode debuggers use is illegal.
#pragma once

#define STAKECALC_TEST_CALL_LENGTH 6  // brasl
#define STAKECALC_TEST_OWN_TRAPS "divide-integer"
#define STAKECALC_TEST_OWN_DECLINED ""
#define STAKECALC_TEST_FLOAT_MODES ""
// A frame too large for the stack faults at its back-chain store, the
// first into it, after r11 already names it: the walk from that record
// finds none, and the report has no frame.
#define STAKECALC_TEST_LARGE_FRAME_FAULTS_BEFORE_ITS_RECORD 1

#if defined(STAKECALC_FAULT_TRIGGERS)
namespace {

// Operation code 0 is no instruction.
[[gnu::noinline]] void RunIllegalInstruction() { __asm__ volatile(".short 0"); }

// Purge TLB: supervisor state only.
[[gnu::noinline]] void RunPrivilegedInstruction() { __asm__ volatile("ptlb"); }

[[gnu::noinline]] void FaultWithoutFramePointer() { __asm__ volatile("lghi %r11, 0\n\t.short 0"); }

}  // namespace

#define STAKECALC_TEST_OWN_TRIGGERS
#define STAKECALC_TEST_OWN_FLOAT_MODES
#endif

// A frame whose back chain is the record: the record of the routine called
// from it (CheckIo's), and the one r11 names at a fault.
#define STAKECALC_TEST_THUNKS_ASSEMBLY           \
  STAKECALC_ASM_BEGIN("CheckIoFromFrame")        \
  "stmg %r11, %r15, 88(%r15)\n\t"                \
  "lay %r15, -160(%r15)\n\t"                     \
  "stg %r2, 0(%r15)\n\t"                         \
  "brasl %r14, CheckIo\n"                        \
  ".globl CheckIoFromFrameReturn\n"              \
  "CheckIoFromFrameReturn:\n\t"                  \
  "lmg %r11, %r15, 248(%r15)\n\t"                \
  "br %r14"                                      \
  STAKECALC_ASM_END("CheckIoFromFrame")          \
  STAKECALC_ASM_BEGIN("EnterTrapResume")         \
  "lay %r15, -160(%r15)\n\t"                     \
  "stg %r2, 0(%r15)\n\t"                         \
  "lgr %r11, %r15\n\t"                           \
  "jg TrapResume"                                \
  STAKECALC_ASM_END("EnterTrapResume")
