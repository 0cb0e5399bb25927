// The backends' ppc64el piece (platform/processor.h).
#pragma once

#include <stdint.h>

// Branches through the count register, since no branch takes its target from a general register;
// r31 is set first.
[[noreturn]] inline void ContinueWithFrame(uintptr_t instruction, uintptr_t frame) {
  __asm__ volatile("mr 31, %1\n\tmtctr %0\n\tbctr" : : "r"(instruction), "r"(frame) : "memory");
  __builtin_unreachable();
}
