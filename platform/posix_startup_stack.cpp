// The POSIX backend's start-up stack (platform.h): its bounds, recorded
// once from /proc/self/maps and the stack limit, and the mapped-memory check
// that the frame walk and the trap handling read through.
#include "platform/platform.h"
#include "platform/posix_memory.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Linux keeps this much unmapped below a growing stack (stack_guard_gap).
constexpr uintptr_t StackGuardGap = uintptr_t{1} << 20;

// The start-up thread's stack: [StartupStackLow, StartupStackTop) is all the
// addresses it may grow to, the mapped part being the top end of it.
uintptr_t StartupStackLow;
uintptr_t StartupStackTop;

int HexDigit(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

// From /proc/self/maps: the end of the mapping holding `address` and the end
// of the mapping below it (0 if none).
bool FindMapping(uintptr_t address, uintptr_t* belowEnd, uintptr_t* end) {
  int maps = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  if (maps < 0) return false;
  uintptr_t lineStart = 0, lineEnd = 0, previousEnd = 0;
  int field = 0;  // 0: start address, 1: end address, 2: the rest of the line
  bool found = false;
  uint8_t chunk[4096];
  while (!found) {
    ssize_t got = read(maps, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    for (ssize_t i = 0; i < got && !found; ++i) {
      uint8_t c = chunk[i];
      if (c == '\n') {
        if (lineStart <= address && address < lineEnd) {
          *belowEnd = previousEnd;
          *end = lineEnd;
          found = true;
        }
        previousEnd = lineEnd;
        lineStart = lineEnd = 0;
        field = 0;
      } else if (field == 0) {
        if (c == '-') field = 1; else lineStart = lineStart * 16 + static_cast<uintptr_t>(HexDigit(c));
      } else if (field == 1) {
        if (c == ' ') field = 2; else lineEnd = lineEnd * 16 + static_cast<uintptr_t>(HexDigit(c));
      }
    }
  }
  close(maps);
  return found;
}

}  // namespace

bool InStartupStack(uintptr_t address) {
  return address >= StartupStackLow && address < StartupStackTop;
}

bool InStartupStackOrBelow(uintptr_t address, uintptr_t reach) {
  return address + reach >= StartupStackLow && address < StartupStackTop;
}

uintptr_t PageSize() {
  static uintptr_t size;
  if (size == 0) {
    long reported = sysconf(_SC_PAGESIZE);
    size = reported > 0 ? static_cast<uintptr_t>(reported) : 4096;
  }
  return size;
}

// mincore fails on a range with a hole, without touching it.
bool MemoryMapped(uintptr_t address, uintptr_t size) {
  const uintptr_t page = PageSize();
  uintptr_t last = (address + size - 1) & ~(page - 1);
  for (uintptr_t at = address & ~(page - 1);; at += page) {
    unsigned char resident;
    if (mincore(reinterpret_cast<void*>(at), page, &resident) != 0) return false;
    if (at == last) return true;
  }
}

void OsRecordStartupStack() {
  uintptr_t here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  uintptr_t belowEnd = 0, top = 0;
  if (!FindMapping(here, &belowEnd, &top)) {
    // No /proc: every frame record from here on lies below this page's end.
    top = (here | (PageSize() - 1)) + 1;
  }
  struct rlimit limit;
  uintptr_t most = top;
  if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < top)
    most = static_cast<uintptr_t>(limit.rlim_cur);
  uintptr_t low = top - most > StackGuardGap ? top - most - StackGuardGap : 0;
  StartupStackLow = low > belowEnd ? low : belowEnd;
  StartupStackTop = top;
}

bool OsOnStartupStack(uintptr_t address, uintptr_t size) {
  if (size == 0 || !InStartupStack(address) || size > StartupStackTop - address) return false;
  return MemoryMapped(address, size);
}
