// The I/O check that follows every input/output statement of the dialogue.
#pragma once

// Returns at once when no stream failure is pending (one 16-bit read and one
// test).  Otherwise clears PendingIoError and stops the program with that
// code, at this call's own return point, with the caller's frame record.
// Always a real call: its return point is the statement's location.
[[gnu::noinline]] void CheckIo();
