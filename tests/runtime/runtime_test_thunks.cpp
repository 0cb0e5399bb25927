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
#elif defined(__aarch64__)
__asm__(STAKECALC_ASM_BEGIN("CheckIoFromFrame")
        "stp x29, x30, [sp, -16]!\n\t"
        "mov x29, x0\n\t"
        "bl CheckIo\n"
        ".globl CheckIoFromFrameReturn\n"
        "CheckIoFromFrameReturn:\n\t"
        "ldp x29, x30, [sp], 16\n\t"
        "ret"
        STAKECALC_ASM_END("CheckIoFromFrame"));
__asm__(STAKECALC_ASM_BEGIN("EnterTrapResume")
        "mov x29, x0\n\t"
        "b TrapResume"
        STAKECALC_ASM_END("EnterTrapResume"));
#elif defined(__riscv)
// The frame pointer lies 16 bytes above the record.
__asm__(STAKECALC_ASM_BEGIN("CheckIoFromFrame")
        "addi sp, sp, -16\n\t"
        "sd ra, 8(sp)\n\t"
        "sd s0, 0(sp)\n\t"
        "addi s0, a0, 16\n\t"
        "call CheckIo\n"
        ".globl CheckIoFromFrameReturn\n"
        "CheckIoFromFrameReturn:\n\t"
        "ld ra, 8(sp)\n\t"
        "ld s0, 0(sp)\n\t"
        "addi sp, sp, 16\n\t"
        "ret"
        STAKECALC_ASM_END("CheckIoFromFrame"));
__asm__(STAKECALC_ASM_BEGIN("EnterTrapResume")
        "addi s0, a0, 16\n\t"
        "tail TrapResume"
        STAKECALC_ASM_END("EnterTrapResume"));
#elif defined(__s390x__)
// A frame whose back chain is the record: the record of the routine called
// from it (CheckIo's), and the one r11 names at a fault.
__asm__(STAKECALC_ASM_BEGIN("CheckIoFromFrame")
        "stmg %r11, %r15, 88(%r15)\n\t"
        "lay %r15, -160(%r15)\n\t"
        "stg %r2, 0(%r15)\n\t"
        "brasl %r14, CheckIo\n"
        ".globl CheckIoFromFrameReturn\n"
        "CheckIoFromFrameReturn:\n\t"
        "lmg %r11, %r15, 248(%r15)\n\t"
        "br %r14"
        STAKECALC_ASM_END("CheckIoFromFrame"));
__asm__(STAKECALC_ASM_BEGIN("EnterTrapResume")
        "lay %r15, -160(%r15)\n\t"
        "stg %r2, 0(%r15)\n\t"
        "lgr %r11, %r15\n\t"
        "jg TrapResume"
        STAKECALC_ASM_END("EnterTrapResume"));
#endif
