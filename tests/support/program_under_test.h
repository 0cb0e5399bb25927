// What the suites that start the program (or the runtime probe) know of the
// processor it was built for: the native one, or another Linux processor
// whose build (tests/cross) they run under qemu.  The cross suites define
// STAKECALC_TEST_PROCESSOR, the emulator and the target's tools.
#pragma once

#include <string>
#include <vector>

#ifndef STAKECALC_TEST_PROCESSOR
#define STAKECALC_TEST_PROCESSOR "x86_64"
#define STAKECALC_TEST_EMULATOR ""
#define STAKECALC_TEST_ADDR2LINE "addr2line"
#define STAKECALC_TEST_OBJDUMP "objdump"
#endif

inline const std::string TargetProcessor = STAKECALC_TEST_PROCESSOR;

// Put in front of the program's command: nothing natively.
inline std::vector<std::string> TargetEmulator() {
  const std::string emulator = STAKECALC_TEST_EMULATOR;
  if (emulator.empty()) return {};
  return {emulator};
}

// The length of the call instruction that ends at a return point: x86-64's
// call, aarch64's bl, riscv64's jal or the jalr that ends a call pair,
// s390x's brasl.
inline unsigned CallInstructionLength() {
  if (TargetProcessor == "s390x") return 6;
  if (TargetProcessor == "aarch64" || TargetProcessor == "riscv64") return 4;
  return 5;
}
