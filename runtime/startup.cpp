#include "runtime/startup.h"

#include "extended/extended.h"
#include "platform/platform.h"
#include "runtime/frame_record.h"
#include "runtime/float_unit.h"
#include "runtime/traps.h"

// Clears the frame pointer and calls MainRoutine, so that MainRoutine's
// frame record has a link of 0: every frame walk ends there.  Its return
// point, in here, is the last line of every back-trace.
extern "C" [[noreturn]] void CallMainRoutine();

__asm__(STAKECALC_CALL_MAIN_ROUTINE_ASSEMBLY);

void StartProgram() {
  OsPrepareProcess();
  OsInstallTrapFilter(TrapFilter);
  ExtSetFaultDelivery(DeliverSoftFault);
  OsRecordStartupStack();
  ResetFloatingPointUnit();
  CallMainRoutine();
}
