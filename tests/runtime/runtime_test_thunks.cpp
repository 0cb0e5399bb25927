// Entries into the runtime with a chosen frame pointer, as a routine with
// that frame record (or the trap filter's redirection) would make them:
// CheckIoFromFrame and EnterTrapResume, written for each processor in its
// tests/support/processor_NAME.h.
#include "runtime/asm_symbols.h"
#include "tests/runtime/runtime_test_support.h"
#include STAKECALC_PROCESSOR_TESTS

__asm__(STAKECALC_TEST_THUNKS_ASSEMBLY);
