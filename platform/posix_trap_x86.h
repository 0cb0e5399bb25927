// The x86 instruction decoding of the POSIX trap handling, for its tests.
#pragma once

#include <stdint.h>

// True when the instruction at `address` is one that raises a general-
// protection fault outside ring 0 (or without I/O privilege): what Windows
// reports as a privileged instruction.  Reads only the bytes the decoding
// needs, each after checking it is mapped, so that it never faults itself.
bool IsPrivilegedInstruction(uintptr_t address);
