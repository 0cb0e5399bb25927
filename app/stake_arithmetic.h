// The dialogue's two computations, each one extended-precision expression
// that the dialogue rounds to double as it stores the result.
#pragma once

#include "extended/extended.h"

// Inlined into the dialogue (always), so that a fault is raised in its
// routine.

// The running total after one more lost stake.
[[gnu::always_inline]] inline Extended RunningTotal(double lostStake, double totalLost) {
  return ExtAdd(ExtFromDouble(lostStake), ExtFromDouble(totalLost));
}

// The stake that pays back everything lost if a bet at these odds wins:
// total lost / (odds - 1).
[[gnu::always_inline]] inline Extended MinimumStake(double totalLost, double odds) {
  return ExtDiv(ExtFromDouble(totalLost), ExtSub(ExtFromDouble(odds), ExtOne));
}
