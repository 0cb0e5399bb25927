// The backends' aarch64 piece (platform/processor.h).
#pragma once

#include <stdint.h>

// Sets x29 before the branch; br saves no return address, so nothing returns here.
[[noreturn]] inline void ContinueWithFrame(uintptr_t instruction, uintptr_t frame) {
  __asm__ volatile("mov x29, %1\n\tbr %0" : : "r"(instruction), "r"(frame) : "memory");
  __builtin_unreachable();
}
