// The processor-specific pieces of the runtime, one header per processor
// (runtime/processor_CODE.h, chosen by the build from cmake/processor.cmake):
// the layout of its frame records and the few routines written in assembly
// (CheckIo's fast path, the call of the main routine with a link of 0, the
// entry of the trap resumption).
#pragma once

#ifndef STAKECALC_PROCESSOR_RUNTIME
#error "the build names the processor's runtime header (cmake/processor.cmake)"
#endif
#include STAKECALC_PROCESSOR_RUNTIME
