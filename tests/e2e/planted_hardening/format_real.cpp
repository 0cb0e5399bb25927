// The planted programs' FormatReal: work text on the stack, so that the
// stack protector guards it, as the program's own FormatReal is guarded;
// with PLANTED_UNGUARDED, none, and nothing to guard.
#include <cstddef>

int FormatReal(const char* text, size_t length) {
#if defined(PLANTED_UNGUARDED)
  return length > 0 ? text[0] : 0;
#else
  char work[64];
  size_t i = 0;
  for (; i < length && i < sizeof work; ++i) work[i] = text[i];
  return work[i / 2];
#endif
}
