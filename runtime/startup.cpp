#include "runtime/startup.h"

#include "extended/extended.h"
#include "platform/platform.h"
#include "runtime/frame_record.h"
#include "runtime/float_unit.h"
#include "runtime/traps.h"

// Clears the frame pointer and calls the main routine, so that its frame
// record has a link of 0: every frame walk ends there.  Its return point,
// in there, is the last line of every back-trace.  Written in the
// processor's assembly (runtime/processor_CODE.S); the main routine comes
// as the argument, so that only start-up names it (a program that links
// the runtime's assembly for CheckIo or TrapResume need not have one).
extern "C" [[noreturn]] void CallMainRoutine(void (*mainRoutine)());

void StartProgram() {
  OsPrepareProcess();
  OsInstallTrapFilter(TrapFilter);
  ExtSetFaultDelivery(DeliverSoftFault);
  OsRecordStartupStack();
  ResetFloatingPointUnit();
  CallMainRoutine(MainRoutine);
}
