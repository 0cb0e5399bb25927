// What the suites know of mips64el (processor_x86_64.h tells what each is).
// An integer division by zero is a conditional trap the compiler puts
// after the division (teq with code 7), and a trapping add that overflows
// raises the processor's overflow exception; Linux starts a process with
// floating-point exceptions disabled.
#pragma once

#include "tests/support/name_list.h"

// jal or jalr, and its delay slot: the return point is 8 bytes on.
#define STAKECALC_TEST_CALL_LENGTH 4
#define STAKECALC_TEST_STACK_ALIGNMENT 16
#define STAKECALC_TEST_STACK_AT_ENTRY 0
#define STAKECALC_TEST_DELAY_SLOT 4
inline constexpr NameList OwnTraps = {"divide-integer", "divide-integer-64", "integer-overflow"};
inline constexpr NameList OwnDeclined = {"breakpoint"};
inline constexpr NameList FloatUnits = {};
// A reserved function of the SPECIAL opcode.
#define STAKECALC_TEST_ILLEGAL_INSTRUCTION ".word 0x0000000e"
// Coprocessor 0's status register: out of reach of user code.
#define STAKECALC_TEST_PRIVILEGED_INSTRUCTION "mfc0 %0, $12"
#define STAKECALC_TEST_BREAKPOINT_INSTRUCTION "break"
// A record's return point names the routine whose prologue the walk reads
// to find the caller's record: the runtime tests' chains return into a
// routine of their own (MipsChainRoutine, tests/support/processor_mips64.S),
// whose record lies at its frame pointer.
#define STAKECALC_TEST_WALK_READS_RETURN_POINTS 1
#define STAKECALC_TEST_CHAIN_RETURN_POINT(i) \
  (reinterpret_cast<uintptr_t>(MipsChainReturnPoints) + 4 * ((i) % 512))
extern "C" const char MipsChainReturnPoints[];

#if defined(STAKECALC_FAULT_TRIGGERS)
namespace {

volatile int Largest32 = 0x7FFFFFFF;

// add (not addu) traps on a signed overflow.
[[gnu::noinline]] void OverflowWithTrappingAdd() {
  int sum = Largest32;
  __asm__ volatile("add %0, %0, %1" : "+r"(sum) : "r"(1));
  IntegerSink = sum;
}

#define STAKECALC_TEST_OWN_TRIGGERS
constexpr NamedTrigger OwnTriggers[] = {
    {"integer-overflow", OverflowWithTrappingAdd},
    {nullptr, nullptr},
};
constexpr FloatMode OwnFloatModes[] = {{nullptr, nullptr}};

}  // namespace
#endif
