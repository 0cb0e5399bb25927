#include "runtime/startup.h"

#include "platform/platform.h"
#include "runtime/asm_symbols.h"
#include "runtime/float_unit.h"
#include "runtime/traps.h"

// Clears the frame pointer and calls MainRoutine, so that MainRoutine's
// frame record has a link of 0: every frame walk ends there.  Its return
// point, in here, is the last line of every back-trace.
extern "C" [[noreturn]] void CallMainRoutine();

#if defined(__x86_64__)
__asm__(STAKECALC_ASM_BEGIN(STAKECALC_ASM_NAME(CallMainRoutine))
        "pushq %rbp\n\t"  // keeps the call 16-byte aligned
        "xorl %ebp, %ebp\n\t"
        "call " STAKECALC_ASM_NAME(MainRoutine) "\n\t"
        "ud2"
        STAKECALC_ASM_END(STAKECALC_ASM_NAME(CallMainRoutine)));
#elif defined(__i386__)
__asm__(STAKECALC_ASM_BEGIN(STAKECALC_ASM_NAME(CallMainRoutine))
        "pushl %ebp\n\t"
        "xorl %ebp, %ebp\n\t"
        "andl $-16, %esp\n\t"
        "call " STAKECALC_ASM_NAME(MainRoutine) "\n\t"
        "ud2"
        STAKECALC_ASM_END(STAKECALC_ASM_NAME(CallMainRoutine)));
#endif

void StartProgram() {
  OsPrepareProcess();
  OsInstallTrapFilter(TrapFilter);
  OsRecordStartupStack();
  ResetFloatingPointUnit();
  CallMainRoutine();
}
