/* Across the bottom: a backend calls the format. */
void SoftResetStatus(void);
void *memcpy(void *, const void *, __SIZE_TYPE__);
void OsWrite(char *to, const char *from) { memcpy(to, from, 1); SoftResetStatus(); }
