// The output form of standard output and error (posix_output_form.h).
#include "platform/posix_output_form.h"

#include "platform/posix_system_calls.h"

bool PosixUtf8Output[3];
bool PosixAnyUtf8Output;

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The locale name the C library would use for characters, or null for "C".
const char* CharacterLocale() {
  static const char* const Names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
  for (const char* name : Names) {
    const char* value = SystemCalls.getenv(name);
    if (value != nullptr && value[0] != 0) return value;
  }
  return nullptr;
}

}  // namespace

bool PosixLocaleIsUtf8() {
  const char* name = CharacterLocale();
  if (name == nullptr) return false;
  const char* set = nullptr;
  for (const char* c = name; *c != 0 && *c != '@'; ++c)
    if (*c == '.') set = c + 1;
  if (set == nullptr) return false;
  // The set's letters and digits alone: "UTF-8", "utf8" and "Utf_8" alike.
  const char wanted[] = "utf8";
  int matched = 0;
  for (const char* c = set; *c != 0 && *c != '@'; ++c) {
    if (*c == '-' || *c == '_') continue;
    if (matched == 4 || Lower(*c) != wanted[matched]) return false;
    ++matched;
  }
  return matched == 4;
}

void PosixChooseOutputForm() {
  PosixUtf8Output[0] = false;
  for (int descriptor = 1; descriptor <= 2; ++descriptor)
    PosixUtf8Output[descriptor] = SystemCalls.isatty(descriptor) == 1 && PosixLocaleIsUtf8();
  PosixAnyUtf8Output = PosixUtf8Output[1] || PosixUtf8Output[2];
}
