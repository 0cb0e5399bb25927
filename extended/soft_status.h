// The software extended format's value and status: the record every
// operation takes and gives, the x87's six sticky flags, and the one fault
// an operation can leave waiting for delivery.  Per thread, as the x87's
// status word is.
#pragma once

#include <cstdint>

// The x87 register layout: significand with the integer bit at bit 63, then
// the sign (bit 15) and the biased exponent.
struct SoftExtended {
  uint64_t significand;
  uint16_t signAndExponent;
};

// Sticky flags, in the x87 status-word bit positions.
enum : uint16_t {
  SoftFlagInvalid = 0x01,
  SoftFlagDenormal = 0x02,
  SoftFlagZeroDivide = 0x04,
  SoftFlagOverflow = 0x08,
  SoftFlagUnderflow = 0x10,
  SoftFlagPrecision = 0x20,
};

// The faults unmasked under the program's control word 0x1332, each coded
// by its flag: what SoftPendingFault holds.
enum : uint16_t {
  SoftFaultNone = 0,
  SoftFaultInvalid = SoftFlagInvalid,
  SoftFaultZeroDivide = SoftFlagZeroDivide,
  SoftFaultOverflow = SoftFlagOverflow,
};

// constinit: no dynamic initialisation, so an access from another file is a
// plain thread-local access, with no wrapper call.
extern thread_local constinit uint16_t SoftExceptionFlags;
// The first unmasked fault, until SoftResetStatus.
extern thread_local constinit uint16_t SoftPendingFault;

// What FNINIT does to these: flags and the pending fault cleared.
void SoftResetStatus();

// Who delivers a pending fault: called, with the fault still pending, by
// the waiting step that finds it (extended_software.h), straight from the
// routine that computes, so that the call's return point is the fault's
// location and that routine's frame its frame.  A delivery that raises the
// fault does not return.  The program's start-up installs the runtime's
// (ExtSetFaultDelivery); until then, and wherever the format runs without
// the runtime, SoftLeaveFaultPending returns and leaves the fault pending,
// to be read or dropped with SoftResetStatus.  One for the process, as the
// trap path is.
typedef void (*SoftFaultDeliveryRoutine)();
extern constinit SoftFaultDeliveryRoutine SoftFaultDelivery;
void SoftLeaveFaultPending();
