// The software extended format's status, one per thread, and who delivers
// its pending fault.
#include "extended/soft_status.h"

thread_local constinit uint16_t SoftExceptionFlags = 0;
thread_local constinit uint16_t SoftPendingFault = SoftFaultNone;

void SoftResetStatus() {
  SoftExceptionFlags = 0;
  SoftPendingFault = SoftFaultNone;
}

void SoftLeaveFaultPending() {}

constinit SoftFaultDeliveryRoutine SoftFaultDelivery = SoftLeaveFaultPending;
