// The run-time error report on ReportStream (standard output).
#pragma once

// Writes, each line ending CR LF:
//   Runtime error <ErrorCode> at 0x<8 hex digits of ErrorLocation>
//     0x<the same 8 digits>
//     0x<8 digits of each return point on the frame chain from ErrorFrame>
//   (an empty line)
// No check runs between the writes: once one fails, the rest do nothing.
void WriteErrorReport();
