// The run-time error report on ReportStream (standard output).
#pragma once

// Writes, each line ending CR LF:
//   Runtime error <ErrorCode> at 0x<8 hex digits of ErrorLocation>
//     0x<the same 8 digits>
//     0x<8 digits of each return point on the frame chain from ErrorFrame>
//   (an empty line)
// No check runs between the writes: once one fails, the rest do nothing.
void WriteErrorReport();

// Where the process is alone on its console, a window that closes with the
// process (started with a double click): after a report that was written,
// writes "Appuyez sur Entrée pour fermer la fenêtre." (Windows-1252, like
// the dialogue) and waits for Enter on InputStream, so that the report can
// be read.  What was typed before the stop has been discarded already
// (ProgramEnd), so only a fresh Enter counts.  A console control event
// (Ctrl-C, Ctrl-Break, the window closed) from that line on ends the
// process with ExitStatus, as Enter would.  Elsewhere it does nothing.
void HoldWindowForReport();
