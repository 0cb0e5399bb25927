// Entries into the runtime with a chosen frame pointer, as a routine with
// that frame record (or the trap filter's redirection) would make them.
#include "runtime/asm_symbols.h"
#include "tests/runtime/runtime_test_support.h"

#if defined(__x86_64__)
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
#elif defined(__i386__)
// The frame comes on the stack (cdecl).
__asm__(STAKECALC_ASM_BEGIN(STAKECALC_ASM_NAME(CheckIoFromFrame))
        "pushl %ebp\n\t"
        "movl 8(%esp), %ebp\n\t"
        "call " STAKECALC_ASM_NAME(CheckIo) "\n"
        ".globl " STAKECALC_ASM_NAME(CheckIoFromFrameReturn) "\n"
        STAKECALC_ASM_NAME(CheckIoFromFrameReturn) ":\n\t"
        "popl %ebp\n\t"
        "ret"
        STAKECALC_ASM_END(STAKECALC_ASM_NAME(CheckIoFromFrame)));
__asm__(STAKECALC_ASM_BEGIN(STAKECALC_ASM_NAME(EnterTrapResume))
        "movl 4(%esp), %ebp\n\t"
        "jmp " STAKECALC_ASM_NAME(TrapResume)
        STAKECALC_ASM_END(STAKECALC_ASM_NAME(EnterTrapResume)));
#endif
