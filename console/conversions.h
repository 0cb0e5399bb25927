// Conversions between numbers and texts: which typed texts are numbers, and
// how numbers are printed.
//
// Pure procedures: no stream, no state between calls, no heap, no library
// conversion.  The real conversions compute in the 80-bit extended format
// with a fixed order of operations (extended.h); their last digits depend on
// that order and are part of the program's contract.
//
// Error positions count from 1: 0 means the whole text is a number;
// otherwise it is the position of the character at which the text stopped
// being a number, or the length + 1 when the text ended before a number was
// complete.  A failed parse always gives the value 0 (+0.0 for reals).
#pragma once

#include <cstdint>

#include "console/text.h"
#include "extended/extended.h"

// Signed 32-bit integer.  Blanks (TAB, SPACE) in front, then an optional
// sign, an optional radix prefix ("$" hexadecimal, "%" binary), then digits
// to the end of the text.  Decimal texts cover -2147483648..2147483647;
// hexadecimal and binary texts give a 32-bit pattern, negated by a "-".
int32_t ParseInteger(const Text& text, int32_t* errorPosition);

// Extended real.  Blanks, an optional sign, digits with an optional "." and
// fraction (at least one digit in all), an optional exponent "E"/"e" with
// an optional sign and at least one digit, and nothing after.
// Faults: an exponent above 4932 (of either sign) overflows the power of
// ten, and a scaled value beyond the extended range overflows too; both
// raise the x87 overflow fault inside the conversion, before any trailing
// character is looked at.
Extended ParseReal(const Text& text, int32_t* errorPosition);

// Decimal text of `value`, right-aligned with blanks in `width` characters
// (a width at or below the length, or negative, adds nothing), then cut to
// `capacity` (1 to 255) characters.
void FormatInteger(int32_t value, int32_t width, int32_t capacity, Text* result);

// Exactly `count` (0 to 255) upper-case hexadecimal digits of `value`: "0"s
// in front above 8, the value taken modulo 16^count below 8.
void FormatHex(uint32_t value, int32_t count, Text* result);

// Real-kind codes 0 to 5 tell FormatReal which stored format a value came
// from, and so how many digits it deserves.  The program passes
// RealKindDouble alone; a code outside 0..5 is taken as RealKindDouble.
enum : int32_t { RealKindDouble = 1 };

// Width meaning "none given": the kind's default width is used.
enum : int32_t { NoWidth = -32767 };

struct RealKindProfile {
  int32_t significantDigits;  // the most digits ever produced
  int32_t defaultWidth;       // floating layout with every digit
  int32_t minimumWidth;       // floating layout with two digits
  int32_t exponentLength;     // "E", sign and exponentLength - 2 digits
  Extended tolerance;         // allowance for the rounding of repeated division
};

const RealKindProfile& RealKindProfileOf(int32_t kind);

// Decimal text of `value`.  `decimals` < 0 asks for the floating layout
// (sign position, one digit, ".", digits, exponent); `decimals` >= 0 for the
// fixed layout with that many digits after the point (at most the kind's
// significantDigits), which turns floating from 10^36 on.  The text is
// right-aligned in `width` (NoWidth: the kind's default width) and cut to
// `capacity` (1 to 255).  Infinities and NaNs give "Inf", "-Inf", "NaN".
void FormatReal(Extended value, int32_t width, int32_t decimals, int32_t kind,
                int32_t capacity, Text* result);
