// ParseReal: a number token to an extended real.
//
// Digits accumulate as an integer (exact below 2^64), the fraction is divided
// out once by a power of ten built by repeated multiplication, and the
// decimal exponent is applied once after that: this order decides the last
// bit of the result.
//
// Up to nine digits, every step of the accumulator and of the divisor is an
// integer below 10^9, exact in the extended format, and so is every power of
// ten up to 10^9: the digits are counted in 32 bits and converted once, the
// powers taken from a table of their exact values, which gives the same
// bits as the steps themselves.  Longer runs and larger
// exponents take the steps one by one.  A step that cannot round is not
// taken either: the power 1 of an exponent 0, and the sign factor, which
// only sets the sign.
//
// The characters are read first, with no arithmetic, and converted after:
// the count of digits decides how they are converted.
#include "console/conversions.h"

namespace {

// Exponents beyond the extended range all behave alike: their power of ten
// overflows at its 4933rd multiplication.  Saturating here keeps a huge
// exponent from wrapping around into a small one.
constexpr int32_t ExponentCeiling = 4933;

// The most digits, and the largest exponent, whose integers stay below 10^9.
constexpr int32_t ExactDigits = 9;

// 10^0 to 10^9, each exact: its significand is the integer shifted up to
// the top bit, its exponent the integer's bit length - 1 over the bias.
constexpr Extended PowersOfTen[ExactDigits + 1] = {
    ExtFromPattern(0x3FFF, 0x8000000000000000), ExtFromPattern(0x4002, 0xA000000000000000),
    ExtFromPattern(0x4005, 0xC800000000000000), ExtFromPattern(0x4008, 0xFA00000000000000),
    ExtFromPattern(0x400C, 0x9C40000000000000), ExtFromPattern(0x400F, 0xC350000000000000),
    ExtFromPattern(0x4012, 0xF424000000000000), ExtFromPattern(0x4016, 0x9896800000000000),
    ExtFromPattern(0x4019, 0xBEBC200000000000), ExtFromPattern(0x401C, 0xEE6B280000000000)};

struct NumberToken {
  const uint8_t* first;     // the text's first character, at position 1
  const uint8_t* end;       // just past the text's last character
  const uint8_t* stop;      // the first character that is not part of the number
  const uint8_t* integer;   // the first digit of the integer part
  const uint8_t* fraction;  // the first digit after the point
  int32_t integerDigits;    // digits before the point
  int32_t digits;           // digits before and after the point
  int32_t exact;            // the digits as an integer, when there are at most ExactDigits
  int32_t exponent;         // its digits, saturated at ExponentCeiling
  int32_t incompleteAt;     // the error position of a number left incomplete
                            // (no digit; an exponent without one), or 0
  bool negative;
  bool exponentNegative;
};

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// The reading half: blanks, a sign, digits with a point and a fraction, an
// exponent, in the text from `first` to `end`, up to the first character
// that does not belong to them.  Integers only: nothing here can fault.
[[gnu::always_inline]] inline void ScanNumber(const uint8_t* first, const uint8_t* end, NumberToken* token) {
  const uint8_t* at = first;
  while (at < end && *at <= ' ' && (*at == ' ' || *at == '\t')) ++at;

  bool negative = false;
  if (at < end && *at == '+') {
    ++at;
  } else if (at < end && *at == '-') {
    negative = true;
    ++at;
  }

  // Every digit is taken in, wrapping past 32 bits: the integer is read only
  // when there are at most ExactDigits digits.
  uint32_t exact = 0;
  token->integer = at;
  for (; at < end && IsDigit(*at); ++at) exact = exact * 10 + (*at - '0');
  const int32_t integerDigits = static_cast<int32_t>(at - token->integer);
  const bool point = at < end && *at == '.';
  if (point) ++at;
  token->fraction = at;
  if (point)
    for (; at < end && IsDigit(*at); ++at) exact = exact * 10 + (*at - '0');
  const int32_t digits = integerDigits + static_cast<int32_t>(at - token->fraction);

  int32_t incompleteAt = 0;
  int32_t exponent = 0;
  bool exponentNegative = false;
  if (digits == 0) {
    incompleteAt = static_cast<int32_t>(at - first) + 1;
  } else if (at < end && (*at == 'E' || *at == 'e')) {
    ++at;
    if (at < end && *at == '+') {
      ++at;
    } else if (at < end && *at == '-') {
      exponentNegative = true;
      ++at;
    }
    if (at >= end || !IsDigit(*at)) incompleteAt = static_cast<int32_t>(at - first) + 1;
    for (; at < end && IsDigit(*at); ++at) {
      exponent = exponent * 10 + (*at - '0');
      if (exponent > ExponentCeiling) exponent = ExponentCeiling;
    }
  }

  token->first = first;
  token->end = end;
  token->stop = at;
  token->integerDigits = integerDigits;
  token->digits = digits;
  token->exact = static_cast<int32_t>(exact);
  token->exponent = exponent;
  token->incompleteAt = incompleteAt;
  token->negative = negative;
  token->exponentNegative = exponentNegative;
}

// 10^count as an extended value: one rounded multiplication by ten per unit
// of `count`, or, up to ExactDigits, the exact value.  Inlined, as every
// operation is, so that an overflow is delivered in the conversion's own
// frame.
EXT_INLINE Extended PowerOfTen(int32_t count) {
  if (count <= ExactDigits) return PowersOfTen[count];
  Extended power = ExtOne;
  for (int32_t i = 0; i < count; ++i) power = ExtMul(power, ExtTen);
  return power;
}

// The value of the token's digit `i` (from 0): those of the integer part,
// then those of the fraction.
int32_t DigitAt(const NumberToken& token, int32_t i) {
  return (i < token.integerDigits ? token.integer[i] : token.fraction[i - token.integerDigits]) - '0';
}

// The accumulator of every digit: the exact integer of the first nine, then
// a step for each digit after them.
EXT_INLINE Extended Accumulator(const NumberToken& token) {
  if (token.digits <= ExactDigits) return ExtFromInt(token.exact);
  int32_t exact = 0;
  for (int32_t i = 0; i < ExactDigits; ++i) exact = exact * 10 + DigitAt(token, i);
  Extended accumulator = ExtFromInt(exact);
  for (int32_t i = ExactDigits; i < token.digits; ++i)
    accumulator = ExtAdd(ExtMul(accumulator, ExtTen), ExtFromInt(DigitAt(token, i)));
  return accumulator;
}

// The arithmetic half, on a token that ends at `token.end`.
EXT_INLINE Extended Convert(const NumberToken& token, int32_t* errorPosition) {
  // A fault a caller's last x87 store left pending is delivered here, before
  // anything is computed.
  ExtWaitFaults();

  Extended accumulator = Accumulator(token);
  // The divisor of a point with no digit after it is 1, which changes nothing.
  const int32_t fractionDigits = token.digits - token.integerDigits;
  if (fractionDigits != 0) accumulator = ExtDiv(accumulator, PowerOfTen(fractionDigits));

  if (token.incompleteAt != 0) {
    *errorPosition = token.incompleteAt;
    return ExtZero;
  }

  if (token.exponent != 0) {
    const Extended power = PowerOfTen(token.exponent);
    accumulator = token.exponentNegative ? ExtDiv(accumulator, power) : ExtMul(accumulator, power);
  }
  // An overflowing power or product is reported here, inside the conversion,
  // before any trailing character is judged.
  ExtWaitFaults(accumulator);

  if (token.stop < token.end) {
    *errorPosition = static_cast<int32_t>(token.stop - token.first) + 1;
    return ExtZero;
  }

  *errorPosition = 0;
  return token.negative ? ExtNeg(accumulator) : accumulator;
}

}  // namespace

Extended ParseReal(const Text& text, int32_t* errorPosition) {
  NumberToken token;
  ScanNumber(text.bytes, text.bytes + text.length, &token);
  return Convert(token, errorPosition);
}
