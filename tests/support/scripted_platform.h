// A scripted backend of the operating-system seam (platform/platform.h) for
// the suites that drive the console and runtime code on every system (under
// Wine too): the input arrives in chosen chunks, the k-th read or write can
// fail with a chosen Windows code or accept fewer bytes, and every call is
// recorded.  (The whole program in process runs over the real POSIX backend
// instead, its system calls injected: tests/support/injected_system_calls.h.)
// The process and trap services only take note: OsExitProcess longjmps to
// Script.exitJump (or aborts), OsFileAddress keeps the low 32 bits, every
// range is on the start-up stack.
//
// Use: ResetScriptedPlatform(), fill in Script, run the code under test,
// then look at Record.  Both are plain records in static storage.
#pragma once

#include <csetjmp>
#include <cstdint>

#include "platform/platform.h"

// A misbehaving call: the `at`-th call (counting from 1; 0 never) and, when
// `persistent`, every call after it.  The call reports `count` bytes (at
// most those asked for or available) and, when `fails`, failure with
// `code`.  A write that does not fail and reports fewer bytes is a short
// write.
struct ScriptedFault {
  int32_t at;
  bool persistent;
  bool fails;
  uint32_t code;
  int32_t count;
};

struct PlatformScript {
  OsHandle standardHandles[3];   // OsStandardHandle(id); distinct by default
  bool characterDevice[3];       // OsIsCharacterDevice for those handles
  bool aloneOnConsole;           // OsAloneOnConsole
  const uint8_t* input;          // the bytes reads deliver, in order (not copied)
  int32_t inputLength;
  const int32_t* readSizes;      // most bytes the n-th read delivers (not copied)
  int32_t readSizeCount;
  int32_t chunkSize;             // most bytes per read after readSizes; 0: as asked
  ScriptedFault readFault;
  ScriptedFault writeFault;
  jmp_buf* exitJump;             // OsExitProcess longjmps here; none: abort()
  jmp_buf* declinedRaiseJump;    // an OsRaiseFault the filter declines; none: abort()
};

enum : int32_t {
  ScriptedCallLimit = 4096,       // calls kept in the record; later ones only counted
  ScriptedByteLimit = 1 << 20,    // bytes of write requests kept
  ScriptedHandleRequestLimit = 16,
};

struct ScriptedRead {
  OsHandle handle;
  int32_t capacity;   // bytes asked for
  int32_t count;      // bytes delivered
  bool succeeded;
};

struct ScriptedWrite {
  OsHandle handle;
  int32_t count;      // bytes asked to write
  int32_t written;    // bytes reported written
  bool succeeded;
  int32_t offset;     // where the asked bytes start in PlatformRecord::bytes, or -1
};

struct PlatformRecord {
  int32_t readCount;
  ScriptedRead reads[ScriptedCallLimit];
  int32_t writeCount;
  ScriptedWrite writes[ScriptedCallLimit];
  int32_t byteCount;                 // bytes kept in `bytes`
  uint8_t bytes[ScriptedByteLimit];  // every write request's bytes, in call order
  int32_t inputOffset;               // input bytes delivered so far
  uint32_t lastError;
  int32_t handleRequestCount;
  OsStandardHandleId handleRequests[ScriptedHandleRequestLimit];
  int32_t discardCount;              // OsDiscardUnreadInput calls
  OsHandle discardHandle;            // the last one's handle
  int32_t writesBeforeDiscard;       // writeCount when it came
  int32_t consoleEventEndCount;      // OsEndOnConsoleEvents calls
  uint16_t consoleEventStatus;       // the last one's status
  int32_t writesBeforeConsoleEventEnd;  // writeCount when it came
  OsTrapFilter trapFilter;           // as installed, none after removal: a test
                                     // calls it with an OsFault to act a fault
  int32_t raisedFaultCount;          // OsRaiseFault calls
  int32_t exitCount;
  uint16_t exitStatus;
};

extern PlatformScript Script;
extern PlatformRecord Record;

// Clears the record and restores the default script: handles 100, 101, 102,
// none a character device, no input, reads as large as asked, no faults.
void ResetScriptedPlatform();

// The bytes that writes on `handle` reported written, in order, cut to
// `capacity`; returns their count.
int32_t ScriptedWrittenBytes(OsHandle handle, uint8_t* out, int32_t capacity);
