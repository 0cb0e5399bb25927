// Entries into the runtime with a chosen frame pointer, as a routine with
// that frame record (or the trap filter's redirection) would make them.
#include "tests/runtime/runtime_test_support.h"

__asm__(".text\n\t.globl CheckIoFromFrame\n\t.type CheckIoFromFrame, @function\n"
        "CheckIoFromFrame:\n\t"
        "pushq %rbp\n\t"
        "movq %rdi, %rbp\n\t"
        "call CheckIo\n"
        ".globl CheckIoFromFrameReturn\n"
        "CheckIoFromFrameReturn:\n\t"
        "popq %rbp\n\t"
        "ret\n\t"
        ".size CheckIoFromFrame, .-CheckIoFromFrame\n\t"
        ".globl EnterTrapResume\n\t.type EnterTrapResume, @function\n"
        "EnterTrapResume:\n\t"
        "movq %rdi, %rbp\n\t"
        "jmp TrapResume\n\t"
        ".size EnterTrapResume, .-EnterTrapResume\n");
