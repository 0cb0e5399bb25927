/*
 * Fills the globals that describe a fatal error, then gives control for good to the end sequence.
 */
#include "runtime/error_stop.h"

#include "runtime/program_end.h"

uint16_t ErrorCode;
uint16_t ExitStatus;
uintptr_t ErrorLocation;
const FrameRecord* ErrorFrame;

void RunTimeErrorStop(uint16_t code, uintptr_t location, const FrameRecord* frame) {
  ErrorCode = code;
  ExitStatus = code;
  ErrorLocation = location;
  ErrorFrame = frame;
  ProgramEnd();
}
