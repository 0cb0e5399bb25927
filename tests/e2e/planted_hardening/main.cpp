// The planted programs' other compile unit, which calls FormatReal.
#include <cstddef>

int FormatReal(const char* text, size_t length);

int main(int count, char** arguments) {
  return FormatReal(arguments[0], static_cast<size_t>(count) * 8) & 1;
}
