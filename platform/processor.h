// What the backends take from the processor they run on, written in its
// assembly (platform/processor_CODE.S, chosen by the build from
// cmake/processor.cmake).
#pragma once

#include <stdint.h>

// Goes on at `instruction` with `frame` in the frame-pointer register, on
// the current stack: where a fault raised in software resumes, in every
// backend (POSIX, Windows, the tests' scripted one).
extern "C" [[noreturn]] void ContinueWithFrame(uintptr_t instruction, uintptr_t frame);
