// A DLL over the kernel32 backend, loaded twice by the backend tests: the
// second copy cannot have the base it was linked for, so the loader
// relocates it, and its file addresses must not change.
#include "platform/platform.h"

extern "C" __declspec(dllexport) uint32_t FileAddressOfProbe() {
  return OsFileAddress(reinterpret_cast<uintptr_t>(&FileAddressOfProbe));
}
