// Helpers shared by the conversion tables.
#pragma once

#include <cstring>
#include <string>

#include "console/conversions.h"

inline Text MakeText(const std::string& s) {
  Text t;
  TextAssign(&t, s.data(), static_cast<int32_t>(s.size()));
  return t;
}

inline std::string AsString(const Text& t) {
  return std::string(reinterpret_cast<const char*>(t.bytes), t.length);
}

// The bits of an extended value, for exact comparison (-0 differs from +0).
inline std::string BitsOf(Extended x) {
  ExtendedBits b = ExtBits(x);
  char out[32];
  snprintf(out, sizeof out, "%04X:%016llX", b.signAndExponent,
           static_cast<unsigned long long>(b.significand));
  return out;
}

inline std::string Formatted(Extended value, int32_t width, int32_t decimals,
                             int32_t kind = RealKindDouble, int32_t capacity = 255) {
  Text t;
  FormatReal(value, width, decimals, kind, capacity, &t);
  return AsString(t);
}

// A double, widened: the values the program passes to FormatReal.
inline Extended D(double d) { return static_cast<Extended>(d); }
