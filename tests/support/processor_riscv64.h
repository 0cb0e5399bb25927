// What the suites know of riscv64 (processor_x86_64.h tells what each is).
// It raises no floating-point trap at all, nor one for an integer division
// by zero, which gives a quotient.
#pragma once

// jal, or the jalr that ends an auipc/jalr pair.
#define STAKECALC_TEST_CALL_LENGTH 4
#define STAKECALC_TEST_OWN_TRAPS ""
#define STAKECALC_TEST_OWN_DECLINED "breakpoint"
#define STAKECALC_TEST_FLOAT_MODES ""
#define STAKECALC_TEST_ILLEGAL_INSTRUCTION "unimp"
// A machine-mode register, out of reach of user code.
#define STAKECALC_TEST_PRIVILEGED_INSTRUCTION "csrr %0, mstatus"
#define STAKECALC_TEST_BREAKPOINT_INSTRUCTION "ebreak"
