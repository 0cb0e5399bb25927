// The backends' riscv64 piece (platform/processor.h).
#pragma once

#include <stdint.h>

// Puts the frame in s0; jr keeps no return address, so nothing returns.
[[noreturn]] inline void ContinueWithFrame(uintptr_t instruction, uintptr_t frame) {
  __asm__ volatile("mv s0, %1\n\tjr %0" : : "r"(instruction), "r"(frame) : "memory");
  __builtin_unreachable();
}
