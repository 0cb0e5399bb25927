// The scripted backend: platform.h served from Script, logged into Record.
#include "tests/support/scripted_platform.h"

#include <cstdlib>
#include <cstring>

#include "platform/processor.h"

// Stands in for the operating system inside one process: a test fills Script, the code under test
// calls the Os functions, and they answer from Script and leave their trace in Record. The read
// and write counters in Record also decide which scripted size or fault applies, so
// ResetScriptedPlatform has to come before a scenario is filled in, as it wipes both.
PlatformScript Script;
PlatformRecord Record;

namespace {

// Calls count from 1, so an `at` of 0, as the reset leaves it, means no fault. With `at` 3, a
// persistent fault hits calls 3, 4 and on, any other call 3 alone.
bool Hits(const ScriptedFault& fault, int32_t call) {
  if (fault.at <= 0) return false;
  return fault.persistent ? call >= fault.at : call == fault.at;
}

int32_t AtMost(int32_t value, int32_t limit) { return value < limit ? value : limit; }

}  // namespace

void ResetScriptedPlatform() {
  std::memset(&Script, 0, sizeof Script);
  std::memset(&Record, 0, sizeof Record);
  // Distinct values (100, 101, 102), so that records can be told apart by handle.
  for (int32_t i = 0; i < 3; ++i) Script.standardHandles[i] = static_cast<OsHandle>(100 + i);
}

OsHandle OsStandardHandle(OsStandardHandleId which) {
  if (Record.handleRequestCount < ScriptedHandleRequestLimit)
    Record.handleRequests[Record.handleRequestCount] = which;
  // Counts on past the limit, where entries are no longer kept.
  Record.handleRequestCount++;
  return Script.standardHandles[which];
}

OsTransfer OsRead(OsHandle handle, uint8_t* buffer, int32_t capacity) {
  const int32_t call = ++Record.readCount;
  int32_t most = capacity;
  // Listed sizes serve the first calls, chunkSize the later ones. With capacity 4, readSizes {5,
  // 2} and chunkSize 3, the calls may deliver 4, 2, 3, 3.
  if (call <= Script.readSizeCount)
    most = AtMost(most, Script.readSizes[call - 1]);
  else if (Script.chunkSize > 0)
    most = AtMost(most, Script.chunkSize);
  const bool faulty = Hits(Script.readFault, call);
  // A faulty read still delivers up to `count` bytes; unless `fails` is set, it is just a short
  // read.
  if (faulty) most = AtMost(most, Script.readFault.count);
  if (most < 0) most = 0;

  const int32_t delivered = AtMost(most, Script.inputLength - Record.inputOffset);
  if (delivered > 0) std::memcpy(buffer, Script.input + Record.inputOffset, delivered);
  Record.inputOffset += delivered;

  const bool succeeded = !(faulty && Script.readFault.fails);
  if (!succeeded) Record.lastError = Script.readFault.code;
  if (call <= ScriptedCallLimit) Record.reads[call - 1] = {handle, capacity, delivered, succeeded};
  return {delivered, !succeeded};
}

OsTransfer OsWrite(OsHandle handle, const uint8_t* bytes, int32_t count) {
  const int32_t call = ++Record.writeCount;
  int32_t offset = -1;
  // Kept whole or not at all: a write that does not fit leaves offset at -1. The full count is
  // stored even when a fault accepts less.
  if (count >= 0 && Record.byteCount + count <= ScriptedByteLimit) {
    offset = Record.byteCount;
    if (count > 0) std::memcpy(Record.bytes + offset, bytes, count);
    Record.byteCount += count;
  }

  const bool faulty = Hits(Script.writeFault, call);
  const int32_t written =
      faulty ? AtMost(count, Script.writeFault.count < 0 ? 0 : Script.writeFault.count) : count;
  const bool succeeded = !(faulty && Script.writeFault.fails);
  if (!succeeded) Record.lastError = Script.writeFault.code;
  if (call <= ScriptedCallLimit) Record.writes[call - 1] = {handle, count, written, succeeded, offset};
  return {written, !succeeded};
}

uint32_t OsLastError() { return Record.lastError; }

bool OsAloneOnConsole() { return Script.aloneOnConsole; }

void OsDiscardUnreadInput(OsHandle handle) {
  Record.discardCount++;
  Record.discardHandle = handle;
  Record.writesBeforeDiscard = Record.writeCount;
}

void OsEndOnConsoleEvents(uint16_t status) {
  Record.consoleEventEndCount++;
  Record.consoleEventStatus = status;
  Record.writesBeforeConsoleEventEnd = Record.writeCount;
}

bool OsIsCharacterDevice(OsHandle handle) {
  for (int32_t i = 0; i < 3; ++i)
    if (Script.standardHandles[i] == handle && Script.characterDevice[i]) return true;
  return false;
}

void OsPrepareProcess() {}

void OsExitProcess(uint16_t status) {
  Record.exitCount++;
  Record.exitStatus = status;
  // The jump's target must still be an active frame, since this function may not return.
  if (Script.exitJump != nullptr) std::longjmp(*Script.exitJump, 1);
  std::abort();
}

uint32_t OsFileAddress(uintptr_t address) { return static_cast<uint32_t>(address); }

void OsInstallTrapFilter(OsTrapFilter filter) { Record.trapFilter = filter; }

void OsRecordStartupStack() {}

// As the POSIX backend: the installed filter decides; accepted, the thread
// goes on where it says with the frame given.
void OsRaiseFault(uint32_t exceptionCode, uintptr_t instruction, uintptr_t frame) {
  Record.raisedFaultCount++;
  uintptr_t resume = 0;
  if (Record.trapFilter != nullptr) {
    const OsFault fault = {exceptionCode, instruction, frame};
    resume = Record.trapFilter(&fault);
  }
  // Zero means the filter declined the fault, or none is installed.
  if (resume == 0) {
    if (Script.declinedRaiseJump != nullptr) std::longjmp(*Script.declinedRaiseJump, 1);
    std::abort();
  }
  ContinueWithFrame(resume, frame);
}

void OsRemoveTrapFilter() { Record.trapFilter = nullptr; }

bool OsOnStartupStack(uintptr_t, uintptr_t) { return true; }

int32_t ScriptedWrittenBytes(OsHandle handle, uint8_t* out, int32_t capacity) {
  int32_t n = 0;
  const int32_t kept = AtMost(Record.writeCount, ScriptedCallLimit);
  for (int32_t i = 0; i < kept; ++i) {
    const ScriptedWrite& w = Record.writes[i];
    if (w.handle != handle || w.offset < 0) continue;
    // Takes only the accepted bytes: of 10 stored with `written` 4, the first 4.
    for (int32_t j = 0; j < w.written && n < capacity; ++j) out[n++] = Record.bytes[w.offset + j];
  }
  return n;
}
