// ParseReal: a number token to an extended real.
//
// Digits accumulate as an integer (exact below 2^64), the fraction is divided
// out once by a power of ten built by repeated multiplication, and the
// decimal exponent is applied once after that: this order decides the last
// bit of the result.
//
// Up to nine digits, every step of the accumulator and of the divisor is an
// integer below 10^9, exact in the extended format, and so is every power of
// ten up to 10^9: those are counted in 32 bits and converted once, which
// gives the same bits as the steps themselves.  Longer runs and larger
// exponents take the steps one by one.
#include "console/conversions.h"

namespace {

// Exponents beyond the extended range all behave alike: their power of ten
// overflows at its 4933rd multiplication.  Saturating here keeps a huge
// exponent from wrapping around into a small one.
constexpr int32_t ExponentCeiling = 4933;

// The most digits, and the largest exponent, whose integers stay below 10^9.
constexpr int32_t ExactDigits = 9;

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// 10^count as an extended value: one rounded multiplication by ten per unit
// of `count`, or, up to ExactDigits, the exact integer.  Inlined, as every
// operation is, so that an overflow is delivered in ParseReal's own frame.
EXT_INLINE Extended PowerOfTen(int32_t count) {
  if (count <= ExactDigits) {
    int32_t power = 1;
    for (int32_t i = 0; i < count; ++i) power *= 10;
    return ExtFromInt(power);
  }
  Extended power = ExtOne;
  for (int32_t i = 0; i < count; ++i) power = ExtMul(power, ExtTen);
  return power;
}

// The accumulator of the digits read so far: the integer `exact` while there
// are at most ExactDigits of them, the extended `steps` after that.
struct DigitAccumulator {
  int32_t count;
  int32_t exact;
  Extended steps;
};

// accumulator := accumulator × ten + digit.
EXT_INLINE void TakeDigit(DigitAccumulator* accumulator, int32_t digit) {
  accumulator->count += 1;
  if (accumulator->count <= ExactDigits) {
    accumulator->exact = accumulator->exact * 10 + digit;
    return;
  }
  if (accumulator->count == ExactDigits + 1) accumulator->steps = ExtFromInt(accumulator->exact);
  accumulator->steps = ExtAdd(ExtMul(accumulator->steps, ExtTen), ExtFromInt(digit));
}

EXT_INLINE Extended AccumulatedValue(const DigitAccumulator& accumulator) {
  return accumulator.count <= ExactDigits ? ExtFromInt(accumulator.exact) : accumulator.steps;
}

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

  DigitAccumulator digits = {0, 0, ExtZero};
  for (; at < length && IsDigit(text.bytes[at]); ++at) TakeDigit(&digits, text.bytes[at] - '0');

  bool point = false;
  int32_t fractionDigits = 0;
  if (at < length && text.bytes[at] == '.') {
    point = true;
    ++at;
    for (; at < length && IsDigit(text.bytes[at]); ++at) {
      TakeDigit(&digits, text.bytes[at] - '0');
      ++fractionDigits;
    }
  }

  Extended accumulator = AccumulatedValue(digits);
  if (point) accumulator = ExtDiv(accumulator, PowerOfTen(fractionDigits));

  if (digits.count == 0) {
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

  const Extended power = PowerOfTen(exponent);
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
