// Two patterns the x87 form must compile in order at every optimisation
// level; x87_code_order.sh reads the instructions the compiler made.
#include "extended/extended.h"

// The store of 1.0 stays before the rounding store: on an overflow the
// x87's store leaves the target as it was, and that must be 1.0.
extern "C" void KeepsEarlierStore(double* target, Extended value) {
  *target = 1.0;
  ExtStoreDouble(target, value);
}

// The wait comes after the multiplication it guards, so that a fault of
// the multiplication is delivered at the wait, not at some later step.
extern "C" Extended WaitsAfterProduct(Extended a, Extended p) {
  const Extended r = ExtMul(a, p);
  ExtWaitFaults(r);
  return r;
}
