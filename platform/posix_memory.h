// What the POSIX trap handling knows of memory: the page, the start-up
// thread's stack, and whether a range can be read without a fault.  Safe in
// a signal handler.
#pragma once

#include <stdint.h>

// The page the kernels this runs on map memory in (4 KiB on x86).
constexpr uintptr_t PageSize = 4096;

// Within the addresses the start-up thread's stack may grow to, as recorded
// by OsRecordStartupStack.
bool InStartupStack(uintptr_t address);

// Every page of [address, address + size) is mapped, size above 0.
bool MemoryMapped(uintptr_t address, uintptr_t size);
