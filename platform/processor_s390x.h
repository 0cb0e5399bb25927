// The backends' s390x piece (platform/processor.h).
#pragma once

#include <stdint.h>

// Puts the frame in r11, then br jumps without saving a return address.
[[noreturn]] inline void ContinueWithFrame(uintptr_t instruction, uintptr_t frame) {
  __asm__ volatile("lgr %%r11, %1\n\tbr %0" : : "r"(instruction), "r"(frame) : "memory");
  __builtin_unreachable();
}
