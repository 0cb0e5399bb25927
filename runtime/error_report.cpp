#include "runtime/error_report.h"

#include "console/conversions.h"
#include "console/text_stream.h"
#include "platform/platform.h"
#include "runtime/back_trace.h"
#include "runtime/error_stop.h"

namespace {

const Text ErrorHead = {14, "Runtime error "};
const Text AtHex = {6, " at 0x"};
const Text Empty = {0, ""};
// Without the split after \xE9, the e that follows would be read as another hex digit.
const Text CloseWindow = {42, "Appuyez sur Entr\xE9" "e pour fermer la fen\xEA" "tre."};

}  // namespace

void WriteErrorReport() {
  Text digits;
  FormatHex(OsFileAddress(ErrorLocation), 8, &digits);
  WriteText(&ReportStream, ErrorHead, 0);
  WriteInteger(&ReportStream, ErrorCode, 0);
  WriteText(&ReportStream, AtHex, 0);
  WriteText(&ReportStream, digits, 0);
  WriteLineEnd(&ReportStream);

  Text line;
  BackTraceLine(ErrorLocation, &line);
  WriteText(&ReportStream, line, 0);
  WriteLineEnd(&ReportStream);

  WriteBackTrace(&ReportStream, ErrorFrame);

  WriteText(&ReportStream, Empty, 0);
  WriteLineEnd(&ReportStream);
}

void HoldWindowForReport() {
  if (PendingIoError != 0 || !OsAloneOnConsole()) return;
  // Ctrl-C or the window closed while it waits ends with the stop's number
  // too, not with the system's status for an interrupted program.
  OsEndOnConsoleEvents(ExitStatus);
  WriteText(&ReportStream, CloseWindow, 0);
  WriteLineEnd(&ReportStream);
  ReadLineEnd(&InputStream);
}
