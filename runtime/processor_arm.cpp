// The runtime's 32-bit ARM routines in C++: the end of an integer division
// by zero.  The processor of Debian's armel and armhf has no division
// instruction: a division calls the compiler's runtime routine, which for
// a zero divisor calls __aeabi_idiv0 (__aeabi_ldiv0 for 64 bits) with the
// return point into the routine that divided still in lr and that
// routine's frame pointer in fp.  The ARM run-time ABI lets a program bring
// its own: these raise the integer division by zero through the trap path,
// as a processor that traps it does, at that return point and with that
// routine's frame.  Declined (a thread of its own), the process ends by
// SIGFPE, as it did by the runtime routine's own.
#include "platform/platform.h"
#include "runtime/frame_record.h"

extern "C" [[gnu::noinline, gnu::used]] int __aeabi_idiv0(int) {
  const FrameRecord* own = STAKECALC_OWN_FRAME_RECORD();
  OsRaiseFault(OsStatusIntegerDivideByZero, own->returnPoint, CallerFramePointer(own));
}

extern "C" [[gnu::noinline, gnu::used]] long long __aeabi_ldiv0(long long) {
  const FrameRecord* own = STAKECALC_OWN_FRAME_RECORD();
  OsRaiseFault(OsStatusIntegerDivideByZero, own->returnPoint, CallerFramePointer(own));
}
