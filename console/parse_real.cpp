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
// exponents take the steps one by one.  A step that cannot round is not
// taken either: the power 1 of an exponent 0, and the sign factor, which
// only sets the sign.
#include "console/conversions.h"

namespace {

// Exponents beyond the extended range all behave alike: their power of ten
// overflows at its 4933rd multiplication.  Saturating here keeps a huge
// exponent from wrapping around into a small one.
constexpr int32_t ExponentCeiling = 4933;

// The most digits, and the largest exponent, whose integers stay below 10^9.
constexpr int32_t ExactDigits = 9;

constexpr int32_t PowersOfTen[ExactDigits + 1] = {1,      10,      100,      1000,      10000,
                                                  100000, 1000000, 10000000, 100000000, 1000000000};

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// 10^count as an extended value: one rounded multiplication by ten per unit
// of `count`, or, up to ExactDigits, the exact integer.  Inlined, as every
// operation is, so that an overflow is delivered in ParseReal's own frame.
EXT_INLINE Extended PowerOfTen(int32_t count) {
  if (count <= ExactDigits) return ExtFromInt(PowersOfTen[count]);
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

// accumulator := accumulator × ten + digit, for each digit of the run at
// `from`; returns the end of the run.
EXT_INLINE const uint8_t* TakeDigits(const uint8_t* from, const uint8_t* end, DigitAccumulator* digits) {
  const uint8_t* at = from;
  int32_t exact = digits->exact;
  int32_t count = digits->count;
  for (; count < ExactDigits && at < end && IsDigit(*at); ++at, ++count) exact = exact * 10 + (*at - '0');
  digits->exact = exact;
  if (at < end && IsDigit(*at)) {
    Extended steps = count == ExactDigits ? ExtFromInt(exact) : digits->steps;
    for (; at < end && IsDigit(*at); ++at, ++count)
      steps = ExtAdd(ExtMul(steps, ExtTen), ExtFromInt(*at - '0'));
    digits->steps = steps;
  }
  digits->count = count;
  return at;
}

}  // namespace

Extended ParseReal(const Text& text, int32_t* errorPosition) {
  const uint8_t* const first = text.bytes;
  const uint8_t* const end = first + text.length;
  const uint8_t* at = first;  // the next character, at position at - first + 1

  // A fault a caller's last x87 store left pending is delivered here, before
  // the token is looked at.
  ExtWaitFaults();

  while (at < end && (*at == ' ' || *at == '\t')) ++at;

  bool negative = false;
  if (at < end && *at == '+') {
    ++at;
  } else if (at < end && *at == '-') {
    negative = true;
    ++at;
  }

  DigitAccumulator digits = {0, 0, ExtZero};
  at = TakeDigits(at, end, &digits);
  const int32_t integerDigits = digits.count;
  const bool point = at < end && *at == '.';
  if (point) at = TakeDigits(at + 1, end, &digits);

  Extended accumulator = digits.count <= ExactDigits ? ExtFromInt(digits.exact) : digits.steps;
  if (point) accumulator = ExtDiv(accumulator, PowerOfTen(digits.count - integerDigits));

  if (digits.count == 0) {
    *errorPosition = static_cast<int32_t>(at - first) + 1;
    return ExtZero;
  }

  int32_t exponent = 0;
  bool exponentNegative = false;
  if (at < end && (*at == 'E' || *at == 'e')) {
    ++at;
    if (at < end && *at == '+') {
      ++at;
    } else if (at < end && *at == '-') {
      exponentNegative = true;
      ++at;
    }
    if (at >= end || !IsDigit(*at)) {
      *errorPosition = static_cast<int32_t>(at - first) + 1;
      return ExtZero;
    }
    for (; at < end && IsDigit(*at); ++at) {
      exponent = exponent * 10 + (*at - '0');
      if (exponent > ExponentCeiling) exponent = ExponentCeiling;
    }
  }

  if (exponent != 0) {
    const Extended power = PowerOfTen(exponent);
    accumulator = exponentNegative ? ExtDiv(accumulator, power) : ExtMul(accumulator, power);
  }
  // An overflowing power or product is reported here, inside the conversion,
  // before any trailing character is judged.
  ExtWaitFaults(accumulator);

  if (at < end) {
    *errorPosition = static_cast<int32_t>(at - first) + 1;
    return ExtZero;
  }

  *errorPosition = 0;
  return negative ? ExtNeg(accumulator) : accumulator;
}
