/*
 * Follows a chain of frame records outwards and writes each nonzero return point as a line of
 * text, testing a record before reading it.
 */
#include "runtime/back_trace.h"

#include "console/conversions.h"
#include "platform/platform.h"

namespace {

// The whole record must lie on the stack, not just its first byte.
bool Followable(const FrameRecord* frame) {
  uintptr_t address = reinterpret_cast<uintptr_t>(frame);
  return address % alignof(FrameRecord) == 0 && OsOnStartupStack(address, sizeof(FrameRecord));
}

}  // namespace

void WriteBackTrace(TextStream* stream, const FrameRecord* frame) {
  const bool console = IsCharacterDevice(stream->osHandle);
  // Compared as signed values: frame 0 starts above a previous of -1, so it
  // visits one empty record.
  intptr_t previous = reinterpret_cast<intptr_t>(frame) - 1;
  int32_t count = 0;
  while (reinterpret_cast<intptr_t>(frame) > previous) {
    if (frame != nullptr && !Followable(frame)) break;
    uintptr_t returnPoint = frame != nullptr ? frame->returnPoint : 0;
    if (returnPoint != 0) {
      Text line;
      BackTraceLine(returnPoint, &line);
      WriteText(stream, line, 0);
      WriteLineEnd(stream);
    }
    // Records with a return point of 0 count too, so the limits bound steps, not lines.
    count += 1;
    if (count >= BackTraceConsoleLimit && console) break;
    if (count >= BackTraceLimit) break;
    previous = reinterpret_cast<intptr_t>(frame);
    frame = frame != nullptr ? CallerRecord(frame) : nullptr;
  }
}

void BackTraceLine(uintptr_t address, Text* result) {
  Text digits;
  FormatHex(OsFileAddress(address), 8, &digits);
  result->length = 4;
  result->bytes[0] = ' ';
  result->bytes[1] = ' ';
  result->bytes[2] = '0';
  result->bytes[3] = 'x';
  // The digits go after the 4-byte prefix: 8 of them fill bytes 4 to 11, giving length 12.
  for (int32_t i = 0; i < digits.length; ++i) result->bytes[4 + i] = digits.bytes[i];
  result->length = static_cast<uint8_t>(4 + digits.length);
}
