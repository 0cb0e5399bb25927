/* Up a layer at link time: the format calls the runtime's delivery. */
void DeliverSoftFault(void);
void SoftResetStatus(void) {}
void SoftStep(void) { DeliverSoftFault(); }
