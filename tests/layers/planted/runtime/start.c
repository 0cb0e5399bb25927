/* Named entries: main, which the C library calls, and a compiler runtime
   routine of the processor's; MainRoutine, above, by contract. */
void MainRoutine(void);
void WriteText(char *, const char *);
void DeliverSoftFault(void) {}
void __aeabi_ldiv0(void) {}
int main(void) { WriteText(0, 0); MainRoutine(); return 0; }
