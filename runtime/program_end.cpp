#include "runtime/program_end.h"

#include "console/text_stream.h"
#include "platform/platform.h"
#include "runtime/error_report.h"
#include "runtime/error_stop.h"
#include "runtime/module_table.h"

ExitRoutine ExitHandler;

namespace {

// Lines typed ahead of a stop answer nothing after it: neither the window's
// wait for Enter nor, once the process has gone, the shell's next prompt.
// Both the stream's buffer and what the system still holds are dropped.
void DiscardTypedAhead() {
  InputStream.position = InputStream.fillLevel;
  OsDiscardUnreadInput(InputStream.osHandle);
}

}  // namespace

void ProgramEnd() {
  // A stop raised from here on starts this sequence again; detaching each
  // handler and lowering the count first keeps anything from running twice.
  while (ExitHandler != nullptr) {
    PendingIoError = 0;
    ExitRoutine handler = ExitHandler;
    ExitHandler = nullptr;
    handler();
  }
  while (ModuleTable.startedCount > 0) {
    int32_t position = ModuleTable.startedCount;
    ModuleTable.startedCount = position - 1;
    ModuleRoutine end = ModuleTable.modules[position - 1].end;
    if (end != nullptr) end();
  }
  if (ErrorLocation != 0) {
    // A code left pending by the last handler, or by a statement that a trap
    // cut short before its check, would silence every write of the report:
    // the stop has taken its own number already.
    PendingIoError = 0;
    WriteErrorReport();
  }
  // After the report, so that only an Enter pressed once it shows ends the
  // window's wait.  Here and not in the stop, so that it runs once: a stop
  // raised earlier in this sequence starts it again before this point.
  if (ErrorLocation != 0 || ErrorCode != 0) DiscardTypedAhead();
  if (ErrorLocation != 0) HoldWindowForReport();
  OsRemoveTrapFilter();
  OsExitProcess(ExitStatus);
}
