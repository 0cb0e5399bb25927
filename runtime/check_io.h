// The I/O check that follows every input/output statement of the dialogue.
#pragma once

// Returns at once when no stream failure is pending: one 16-bit compare
// with memory.  Otherwise clears PendingIoError and stops the program with
// that code, at this call's own return point, with the caller's frame
// record.  Written in the processor's assembly (runtime/processor_CODE.S),
// so it is always a real call and its return point is the statement's
// location.
extern "C" void CheckIo();
