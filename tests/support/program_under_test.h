// What the suites that start the program (or the runtime probe) know of the
// processor it was built for: the native one, or another Linux processor
// whose build (tests/cross) they run under qemu.  The cross suites define
// STAKECALC_TEST_PROCESSOR, the emulator and the target's tools.
#pragma once

#include <string>
#include <vector>

#include "tests/support/trap_cases.h"

#ifndef STAKECALC_TEST_PROCESSOR
#define STAKECALC_TEST_PROCESSOR STAKECALC_PROCESSOR_NAME
#define STAKECALC_TEST_PROCESSOR_FACTS STAKECALC_PROCESSOR_TESTS
#define STAKECALC_TEST_EMULATOR ""
#define STAKECALC_TEST_ADDR2LINE "addr2line"
#define STAKECALC_TEST_OBJDUMP "objdump"
#endif
// Its facts (tests/support/processor_NAME.h): the native processor's, or
// the one the cross suite names.
#include STAKECALC_TEST_PROCESSOR_FACTS

inline const std::string TargetProcessor = STAKECALC_TEST_PROCESSOR;

// Put in front of the program's command: nothing natively.
inline std::vector<std::string> TargetEmulator() {
  const std::string emulator = STAKECALC_TEST_EMULATOR;
  if (emulator.empty()) return {};
  return {emulator};
}

// The length of the call instruction that ends at a return point, and of
// the delay slot between them (MIPS).
inline unsigned CallInstructionLength() { return STAKECALC_TEST_CALL_LENGTH; }
#if defined(STAKECALC_TEST_DELAY_SLOT)
inline unsigned DelaySlotLength() { return STAKECALC_TEST_DELAY_SLOT; }
#else
inline unsigned DelaySlotLength() { return 0; }
#endif

// True when the trap probe's case stops the program on this processor
// (tests/support/trap_cases.h).
static_assert(EachNamedIn(OwnTraps, TrapCases, TrapCasesOfTheirOwn),
              "the processor's OwnTraps names a case that tests/support/trap_cases.h has not");
constexpr bool TargetRaises(const TrapCase& trap) { return trap.everyProcessor || Lists(OwnTraps, trap.name); }
