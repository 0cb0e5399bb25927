// ParseReal: a number token to an extended real.
//
// Digits accumulate as an integer (exact below 2^64), the fraction is divided
// out once by a power of ten built by repeated multiplication, and the
// decimal exponent is applied once after that: this order decides the last
// bit of the result.
#include "console/conversions.h"

namespace {

// Exponents beyond the extended range all behave alike: their power of ten
// overflows at its 4933rd multiplication.  Saturating here keeps a huge
// exponent from wrapping around into a small one.
constexpr int32_t ExponentCeiling = 4933;

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

}  // namespace

Extended ParseReal(const Text& text, int32_t* errorPosition) {
  const int32_t length = text.length;
  int32_t at = 0;  // index of the next character: position at + 1

  // A fault a caller's last x87 store left pending is delivered here, before
  // the token is looked at.
  ExtWaitFaults();

  while (at < length && (text.bytes[at] == ' ' || text.bytes[at] == '\t')) ++at;

  Extended sign = ExtOne;
  if (at < length && text.bytes[at] == '+') {
    ++at;
  } else if (at < length && text.bytes[at] == '-') {
    sign = ExtMinusOne;
    ++at;
  }

  Extended accumulator = ExtZero;
  bool digitSeen = false;
  for (; at < length && IsDigit(text.bytes[at]); ++at) {
    accumulator = ExtAdd(ExtMul(accumulator, ExtTen), ExtFromInt(text.bytes[at] - '0'));
    digitSeen = true;
  }

  if (at < length && text.bytes[at] == '.') {
    ++at;
    Extended divisor = ExtOne;
    for (; at < length && IsDigit(text.bytes[at]); ++at) {
      accumulator = ExtAdd(ExtMul(accumulator, ExtTen), ExtFromInt(text.bytes[at] - '0'));
      divisor = ExtMul(divisor, ExtTen);
      digitSeen = true;
    }
    accumulator = ExtDiv(accumulator, divisor);
  }

  if (!digitSeen) {
    *errorPosition = at + 1;
    return ExtZero;
  }

  int32_t exponent = 0;
  bool exponentNegative = false;
  if (at < length && (text.bytes[at] == 'E' || text.bytes[at] == 'e')) {
    ++at;
    if (at < length && text.bytes[at] == '+') {
      ++at;
    } else if (at < length && text.bytes[at] == '-') {
      exponentNegative = true;
      ++at;
    }
    if (at >= length || !IsDigit(text.bytes[at])) {
      *errorPosition = at + 1;
      return ExtZero;
    }
    for (; at < length && IsDigit(text.bytes[at]); ++at) {
      exponent = exponent * 10 + (text.bytes[at] - '0');
      if (exponent > ExponentCeiling) exponent = ExponentCeiling;
    }
  }

  Extended power = ExtOne;
  for (int32_t i = 0; i < exponent; ++i) power = ExtMul(power, ExtTen);
  accumulator = exponentNegative ? ExtDiv(accumulator, power) : ExtMul(accumulator, power);
  // An overflowing power or product is reported here, inside the conversion,
  // before any trailing character is judged.
  ExtWaitFaults();

  if (at < length) {
    *errorPosition = at + 1;
    return ExtZero;
  }

  *errorPosition = 0;
  return ExtMul(accumulator, sign);
}
