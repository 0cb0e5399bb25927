// What the POSIX trap handling knows of memory: the page, the start-up
// thread's stack, and whether a range can be read without a fault.  Safe in
// a signal handler.
#pragma once

#include <stdint.h>

// The page the system maps memory in, as it reports it: 4 KiB on x86,
// 4, 16 or 64 KiB on aarch64 depending on the kernel.  Asked once, before
// any signal handler can run.
uintptr_t PageSize();

// The largest page of the systems this runs on: what a static area that
// must begin on a page is aligned to.
constexpr uintptr_t LargestPageSize = 64 * 1024;

// Within the addresses the start-up thread's stack may grow to, as recorded
// by OsRecordStartupStack.
bool InStartupStack(uintptr_t address);

// Within those addresses, or at most `reach` below the lowest of them.
bool InStartupStackOrBelow(uintptr_t address, uintptr_t reach);

// Every page of [address, address + size) is mapped, size above 0.
bool MemoryMapped(uintptr_t address, uintptr_t size);
