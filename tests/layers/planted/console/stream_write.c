/* Down only: the format, the backend and the C library. */
void SoftStep(void);
void OsWrite(char *, const char *);
void WriteText(char *to, const char *from) { SoftStep(); OsWrite(to, from); }
