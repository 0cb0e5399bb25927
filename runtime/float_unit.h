// The x87 mode the program runs in.
#pragma once

#include <cstdint>

// Invalid operation, division by zero and overflow trap; denormal operands,
// underflow and inexact results do not; 64-bit significand; round to
// nearest.  The SSE unit is left as the system gives it (all faults masked).
inline constexpr uint16_t StartupControlWord = 0x1332;

// FNINIT, then FLDCW StartupControlWord: an empty register stack, a clear
// status word, and the mode above.  FNINIT does not wait, so a pending
// fault is dropped rather than raised.
inline void ResetFloatingPointUnit() {
  __asm__ volatile("fninit\n\tfldcw %0"
                   :
                   : "m"(StartupControlWord)
                   : "memory", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
}
