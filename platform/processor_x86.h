// The backends' x86-64 and i386 piece (platform/processor.h).
#pragma once

#include <stdint.h>

// Sets rbp or ebp, by the width compiled for, then jumps through a register; nothing is pushed, so
// the stack pointer stays.
[[noreturn]] inline void ContinueWithFrame(uintptr_t instruction, uintptr_t frame) {
#if defined(__x86_64__)
  __asm__ volatile("movq %1, %%rbp\n\tjmp *%0" : : "r"(instruction), "r"(frame) : "memory");
#else
  __asm__ volatile("movl %1, %%ebp\n\tjmp *%0" : : "r"(instruction), "r"(frame) : "memory");
#endif
  __builtin_unreachable();
}
