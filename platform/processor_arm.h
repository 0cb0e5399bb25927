// The backends' 32-bit ARM piece (platform/processor.h).  bx to an ARM
// routine's address (bit 0 clear) goes on in ARM state.
#pragma once

#include <stdint.h>

[[noreturn]] inline void ContinueWithFrame(uintptr_t instruction, uintptr_t frame) {
  __asm__ volatile("mov fp, %1\n\tbx %0" : : "r"(instruction), "r"(frame) : "memory");
  __builtin_unreachable();
}
