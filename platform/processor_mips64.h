// The backends' mips64el piece (platform/processor.h).  The frame is the
// record the trap resumption starts its walk at (runtime/processor_mips64.h);
// t9 holds the address jumped to, as position-independent code expects.
#pragma once

#include <stdint.h>

[[noreturn]] inline void ContinueWithFrame(uintptr_t instruction, uintptr_t frame) {
  __asm__ volatile("move $25, %0\n\tmove $30, %1\n\tjr $25\n\tnop" : : "r"(instruction), "r"(frame) : "memory");
  __builtin_unreachable();
}
