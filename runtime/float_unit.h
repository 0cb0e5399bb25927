// The floating-point mode the program runs in.
#pragma once

#include <cstdint>

#include "extended/extended.h"

// Invalid operation, division by zero and overflow trap; denormal operands,
// underflow and inexact results do not; 64-bit significand; round to
// nearest.  The SSE unit is left as the system gives it (all faults masked).
inline constexpr uint16_t StartupControlWord = 0x1332;

// An empty x87 register stack, a clear status word and the mode above (in
// the x87 form); the software format's status cleared (in the software
// form).  A pending fault is dropped rather than raised.
inline void ResetFloatingPointUnit() { ExtResetUnit(StartupControlWord); }
