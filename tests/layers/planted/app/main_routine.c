/* A named entry outside its layer, and a name of the system's nobody named. */
void DeliverSoftFault(void);
void MainRoutine(void) { DeliverSoftFault(); }
void __aeabi_idiv0(void) {}
void __libc_start_hook(void) {}
