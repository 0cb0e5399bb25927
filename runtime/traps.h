// Processor faults as run-time errors: the trap table, the trap filter that
// the platform's fault handling consults, and the resumption into the stop.
#pragma once

#include <csignal>
#include <cstdint>

#include "platform/platform.h"

// What the filter hands to TrapResume: the interrupted instruction, the
// run-time error number, and whether the x87 must be re-initialised first.
struct PendingTrap {
  uintptr_t location;
  uint8_t code;
  uint8_t resetUnit;
};

// A stack of records, newest at PendingTrapCount - 1.  The filter runs in
// the signal handler (POSIX) and pushes; TrapResume, on the same thread
// once the handler has returned, pops.  The count is the one word both
// sides trust, as a signal handler may: a record is written whole before
// the count that shows it, a signal fence between, and read after the
// count that gives it back.
enum : int32_t { PendingTrapLimit = 16 };
extern PendingTrap PendingTraps[PendingTrapLimit];
extern volatile sig_atomic_t PendingTrapCount;

// One row of the trap table, keyed by the Windows exception code.
struct TrapTableRow {
  uint32_t exceptionCode;
  uint8_t code;
  uint8_t resetUnit;
};

// The row for the exception code, or null: the fault is declined.
const TrapTableRow* FindTrap(uint32_t exceptionCode);

// The exception code under which a fault of the software extended format
// (its SoftFault code) is raised: the code the x87's own fault has.
uint32_t ExceptionCodeOfSoftFault(uint16_t fault);

// The software extended format's delivery (ExtSetFaultDelivery), called by
// the format from the routine whose step finds a fault pending: raises it
// through OsRaiseFault with the call's return point as the instruction and
// that routine's frame, so the filter takes it as the x87's own fault.
// Returns when nothing is pending.
void DeliverSoftFault();

// The process's trap filter (OsTrapFilter).  Declines a code the table
// lacks, a fault with no frame pointer or off the start-up stack
// (frameAtFault 0), and any fault while 16 records are pending.  Otherwise
// it pushes a PendingTrap and answers TrapResume's entry.
uintptr_t TrapFilter(const OsFault* fault);

// Entered in place of the faulting instruction, with the interrupted
// thread's registers: takes the interrupted frame pointer as the frame, pops
// the newest record, re-initialises the x87 when it says so, and calls
// RunTimeErrorStop.  Never called; only its address is used.
extern "C" [[noreturn]] void TrapResume();
