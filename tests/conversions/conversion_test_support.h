// Helpers shared by the conversion tables.
#pragma once

#include <cstring>
#include <string>

#include "console/conversions.h"
#include "tests/support/extended_values.h"

inline Text MakeText(const std::string& s) {
  Text t;
  TextAssign(&t, s.data(), static_cast<int32_t>(s.size()));
  return t;
}

inline std::string AsString(const Text& t) {
  return std::string(reinterpret_cast<const char*>(t.bytes), t.length);
}

inline std::string Formatted(Extended value, int32_t width, int32_t decimals,
                             int32_t kind = RealKindDouble, int32_t capacity = 255) {
  Text t;
  FormatReal(value, width, decimals, kind, capacity, &t);
  return AsString(t);
}

// A double, widened: the values the program passes to FormatReal.
inline Extended D(double d) { return ExtFromDouble(d); }
