#include "runtime/check_io.h"

#include "console/text_stream.h"
#include "runtime/asm_symbols.h"
#include "runtime/error_stop.h"

// CheckIo's slow path, entered by a jump, so that this frame stands in
// CheckIo's place: its return point is the statement's location and its
// link the record of the routine that ran the statement.
extern "C" [[noreturn, gnu::noinline, gnu::used]] void CheckIoStop() {
  const FrameRecord* own = static_cast<const FrameRecord*>(__builtin_frame_address(0));
  uint16_t code = PendingIoError;
  PendingIoError = 0;
  RunTimeErrorStop(code, own->returnPoint, own->link);
}

#if defined(__x86_64__)
__asm__(STAKECALC_ASM_BEGIN(STAKECALC_ASM_NAME(CheckIo))
        "cmpw $0, " STAKECALC_ASM_NAME(PendingIoError) "(%rip)\n\t"
        "jne " STAKECALC_ASM_NAME(CheckIoStop) "\n\t"
        "ret"
        STAKECALC_ASM_END(STAKECALC_ASM_NAME(CheckIo)));
#elif defined(__i386__)
__asm__(STAKECALC_ASM_BEGIN(STAKECALC_ASM_NAME(CheckIo))
        "cmpw $0, " STAKECALC_ASM_NAME(PendingIoError) "\n\t"
        "jne " STAKECALC_ASM_NAME(CheckIoStop) "\n\t"
        "ret"
        STAKECALC_ASM_END(STAKECALC_ASM_NAME(CheckIo)));
#endif
