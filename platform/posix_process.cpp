// The POSIX backend's process services (platform.h): the settings taken at
// start-up, the immediate exit, and the file addresses of the executable.
#include "platform/platform.h"
#include "platform/posix_output_form.h"
#include "platform/posix_system_calls.h"

#include <link.h>
#include <unistd.h>

// A pipe whose reader has gone, and a terminal that hangs up, make the next
// write or read fail (EPIPE, EIO) instead of killing the process: the stop
// then ends it with its number, as on Windows.  And the output's form is
// chosen before anything is written.
void OsPrepareProcess() {
  SystemCalls.signal(SIGPIPE, SIG_IGN);
  SystemCalls.signal(SIGHUP, SIG_IGN);
  PosixChooseOutputForm();
}

[[noreturn]] void OsExitProcess(uint16_t status) {
  SystemCalls.exit(status);
  _exit(status);  // a test's replacement that came back
}

// The executable's ELF header, placed by the linker at its first segment.
extern "C" const ElfW(Ehdr) __ehdr_start __attribute__((visibility("hidden")));

namespace {

// Run-time address minus file address: where the first segment (the one
// holding the ELF header) was loaded, less the address it is linked at.
uintptr_t LoadBias() {
  const ElfW(Ehdr)* header = &__ehdr_start;
  uintptr_t base = reinterpret_cast<uintptr_t>(header);
  const ElfW(Phdr)* segments = reinterpret_cast<const ElfW(Phdr)*>(base + header->e_phoff);
  for (int i = 0; i < header->e_phnum; ++i)
    if (segments[i].p_type == PT_LOAD && segments[i].p_offset == 0) return base - segments[i].p_vaddr;
  return base;
}

}  // namespace

uint32_t OsFileAddress(uintptr_t address) { return static_cast<uint32_t>(address - LoadBias()); }
