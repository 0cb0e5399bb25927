// What the suites know of ppc64el (processor_x86_64.h tells what each is).
// Linux starts a process with floating-point exceptions disabled, and an
// integer division by zero gives a quotient.
#pragma once

#define STAKECALC_TEST_CALL_LENGTH 4  // bl
#define STAKECALC_TEST_OWN_TRAPS ""
#define STAKECALC_TEST_OWN_DECLINED "breakpoint"
#define STAKECALC_TEST_FLOAT_MODES ""
// Word 0 is no instruction.
#define STAKECALC_TEST_ILLEGAL_INSTRUCTION ".long 0"
// The machine state register: readable in supervisor state only.
#define STAKECALC_TEST_PRIVILEGED_INSTRUCTION "mfmsr %0"
#define STAKECALC_TEST_BREAKPOINT_INSTRUCTION "trap"
