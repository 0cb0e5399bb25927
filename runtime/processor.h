// The processor-specific pieces of the runtime, one header per processor:
// the layout of its frame records and the few routines written in assembly
// (CheckIo's fast path, the call of the main routine with a link of 0, the
// entry of the trap resumption).
#pragma once

#if defined(__x86_64__) || defined(__i386__)
#include "runtime/processor_x86.h"
#elif defined(__aarch64__)
#include "runtime/processor_aarch64.h"
#elif defined(__riscv) && __riscv_xlen == 64
#include "runtime/processor_riscv64.h"
#elif defined(__s390x__)
#include "runtime/processor_s390x.h"
#else
#error "the runtime is written for x86-64, i386, aarch64, riscv64 and s390x"
#endif
