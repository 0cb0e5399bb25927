// What the backends take from the processor they run on, one header per
// processor (platform/processor_CODE.h, chosen by the build from
// cmake/processor.cmake):
//
//   [[noreturn]] void ContinueWithFrame(uintptr_t instruction, uintptr_t frame);
//       goes on at `instruction` with `frame` in the frame-pointer register,
//       on the current stack: where a fault raised in software resumes, in
//       every backend (POSIX, Windows, the tests' scripted one).
#pragma once

#ifndef STAKECALC_PROCESSOR_PLATFORM
#error "the build names the processor's platform header (cmake/processor.cmake)"
#endif
#include STAKECALC_PROCESSOR_PLATFORM
