// FormatReal: an extended real to its decimal text, in the fixed layout
// (digits, point, decimals) or the floating layout (one digit, point,
// digits, exponent).
//
// The digits come from repeated division by ten (the integer part) and
// repeated multiplication by ten (the fraction), each step rounded to the
// extended format, with the kind's tolerance absorbing the rounding of the
// quotients.  Rounding is half-up on the last digit produced, by adding a
// rounding term that is itself built by repeated division.  The order of
// these steps is what fixes the last digit of borderline values.
#include "console/conversions.h"

namespace {

// Enough for the sign and carry positions, 17 digits, a run of zeros, the
// point and an exponent; every insertion below is bounded by it.
constexpr int32_t WorkCapacity = 255;

// Only the quotients of the most significant digits are ever needed: at
// most 17 digits are produced and one more decides the rounding.
constexpr int32_t QuotientRingSize = 18;

// The most zeros inserted in front of the first digit of a small value.
constexpr int32_t ZeroRunLength = 40;

// The largest decimal exponent written in the fixed layout (10^35 has 36
// digits before the point); a value above it takes the floating layout
// whatever the decimals ask.
constexpr int32_t LargestFixedExponent = 35;

enum : int32_t { SignIndex = 0, CarryIndex = 1, FirstDigitIndex = 2 };

struct WorkText {
  int32_t length;
  uint8_t bytes[WorkCapacity];
};

void Append(WorkText* work, uint8_t c) {
  if (work->length < WorkCapacity) work->bytes[work->length++] = c;
}

void InsertAt(WorkText* work, int32_t index, uint8_t c, int32_t count) {
  if (count > WorkCapacity - work->length) count = WorkCapacity - work->length;
  if (count <= 0) return;
  for (int32_t i = work->length - 1; i >= index; --i) work->bytes[i + count] = work->bytes[i];
  for (int32_t i = 0; i < count; ++i) work->bytes[index + i] = c;
  work->length += count;
}

void DeleteAt(WorkText* work, int32_t index) {
  for (int32_t i = index + 1; i < work->length; ++i) work->bytes[i - 1] = work->bytes[i];
  --work->length;
}

// Adds one at `index`, carrying leftwards; the chain ends at the carry
// position at the latest, which holds "0" until a carry reaches it.
void IncrementDigits(WorkText* work, int32_t index) {
  for (; index >= CarryIndex; --index) {
    if (work->bytes[index] != '9') {
      ++work->bytes[index];
      return;
    }
    work->bytes[index] = '0';
  }
}

// A digit of 10 (a quotient rounded just across a power of ten) is written
// as 0 with a carry into the digit before it.
void AppendDigit(WorkText* work, int32_t digit) {
  if (digit >= 10) {
    Append(work, '0');
    IncrementDigits(work, work->length - 2);
  } else {
    Append(work, static_cast<uint8_t>('0' + digit));
  }
}

struct DigitState {
  Extended rest;            // the part of the value whose digits are not produced yet
  int32_t budget;           // how many digits may still be produced
  int32_t decimalExponent;  // power of ten of the first digit
  int32_t quotientCount;    // k: the quotients stored
  bool roundedByQuotient;   // the integer part had more digits than the budget
};

// The integer digits, from the quotients rest, rest/10, rest/100, ... while
// they exceed 1 - tolerance; the smallest gives the first digit.
void ProduceIntegerDigits(WorkText* work, DigitState* state, Extended oneLessTolerance,
                          Extended fiveLessTolerance) {
  Extended ring[QuotientRingSize];
  int32_t k = 0;
  Extended quotient = state->rest;
  while (ExtGreater(quotient, oneLessTolerance)) {
    ring[k % QuotientRingSize] = quotient;
    ++k;
    quotient = ExtDiv(quotient, ExtTen);
  }
  state->quotientCount = k;
  state->roundedByQuotient = false;
  if (k == 0) return;

  state->decimalExponent = k - 1;
  Extended carried = ExtZero;  // ten times the integer part of the quotient before
  int32_t i = k;
  for (; i >= 1 && state->budget > 0; --i) {
    const Extended q = ring[(i - 1) % QuotientRingSize];
    AppendDigit(work, ExtDigit(ExtSub(q, carried)));
    --state->budget;
    carried = ExtMul(ExtTrunc(q), ExtTen);
  }
  if (i >= 1) {
    // The first digit not produced decides the rounding of the last one.
    const Extended q = ring[(i - 1) % QuotientRingSize];
    const Extended next = ExtTrunc(ExtSub(q, carried));
    if (ExtGreater(next, fiveLessTolerance)) IncrementDigits(work, work->length - 1);
    state->roundedByQuotient = true;
  }
}

// The fraction digits, half-up rounded at the last one.
void ProduceFractionDigits(WorkText* work, DigitState* state, Extended oneLessTolerance) {
  Extended roundingTerm = ExtHalf;
  for (int32_t i = 0; i < state->budget; ++i) roundingTerm = ExtDiv(roundingTerm, ExtTen);
  if (ExtGreaterEqual(state->rest, roundingTerm)) state->rest = ExtAdd(state->rest, roundingTerm);
  if (ExtEqual(ExtTrunc(state->rest), ExtOne)) {
    IncrementDigits(work, work->length - 1);
    state->rest = ExtFrac(state->rest);
  }
  for (int32_t i = 0; i < state->budget; ++i) {
    if (ExtGreater(state->rest, oneLessTolerance))
      state->rest = ExtMul(ExtFrac(state->rest), ExtTen);
    else
      state->rest = ExtMul(state->rest, ExtTen);
    AppendDigit(work, ExtDigit(state->rest));
  }
}

// The exponent's digits with "0"s in front to exponentLength - 2 of them.  An
// extended value's decimal exponent lies within +-5000, so its magnitude is
// a plain 32-bit integer.
void AppendExponent(WorkText* work, int32_t decimalExponent, int32_t exponentLength) {
  Append(work, 'E');
  Append(work, decimalExponent >= 0 ? '+' : '-');
  Text digits;
  FormatInteger(decimalExponent >= 0 ? decimalExponent : -decimalExponent, 0, TextCapacity,
                &digits);
  for (int32_t i = digits.length; i < exponentLength - 2; ++i) Append(work, '0');
  for (int32_t i = 0; i < digits.length; ++i) Append(work, digits.bytes[i]);
}

void LayOutFixed(WorkText* work, bool negative, int32_t decimalExponent, int32_t decimals) {
  if (!negative) DeleteAt(work, SignIndex);
  const int32_t s = negative ? 1 : 0;
  int32_t point;
  if (decimalExponent >= 0) {
    while (work->length < s + decimalExponent + 1 + decimals && work->length < WorkCapacity)
      Append(work, '0');
    point = s + decimalExponent + 1;
    InsertAt(work, point, '.', 1);
  } else {
    int32_t zeros = -decimalExponent;
    if (zeros > ZeroRunLength) zeros = ZeroRunLength;
    InsertAt(work, s, '0', zeros);
    point = s + 1;
    InsertAt(work, point, '.', 1);
  }
  // Exactly `decimals` characters after the point; none and no point for 0.
  int32_t end = point + 1 + decimals;
  if (decimals == 0) end = point;
  if (end < work->length) work->length = end;
}

}  // namespace

void FormatReal(Extended value, int32_t width, int32_t decimals, int32_t kind, int32_t capacity,
                Text* result) {
  const RealKindProfile& profile = RealKindProfileOf(kind);
  if (width == NoWidth) width = profile.defaultWidth;

  if (ExtIsNaN(value)) {
    TextPadAndCut(result, reinterpret_cast<const uint8_t*>("NaN"), 3, width, capacity);
    return;
  }
  if (ExtIsInfinite(value)) {
    if (ExtSignBit(value))
      TextPadAndCut(result, reinterpret_cast<const uint8_t*>("-Inf"), 4, width, capacity);
    else
      TextPadAndCut(result, reinterpret_cast<const uint8_t*>("Inf"), 3, width, capacity);
    return;
  }

  const Extended oneLessTolerance = ExtSub(ExtOne, profile.tolerance);
  const Extended fiveLessTolerance = ExtSub(ExtFive, profile.tolerance);
  const Extended tenthLessTolerance = ExtSub(ExtTenth, profile.tolerance);

  const bool negative = ExtSignBit(value);
  DigitState state;
  state.rest = ExtAbs(value);
  state.budget = profile.significantDigits;
  state.decimalExponent = 0;
  if (decimals > profile.significantDigits) decimals = profile.significantDigits;
  const bool floating = decimals < 0;

  if (floating) {
    if (width >= 0 && width < profile.minimumWidth) width = profile.minimumWidth;
    if (width > 0 && width < profile.defaultWidth)
      state.budget = width - profile.exponentLength - 2;
  }

  WorkText work;
  work.length = 2;
  work.bytes[SignIndex] = ' ';
  work.bytes[CarryIndex] = '0';

  ProduceIntegerDigits(&work, &state, oneLessTolerance, fiveLessTolerance);

  if (ExtGreater(state.rest, oneLessTolerance)) state.rest = ExtFrac(state.rest);
  if (!floating && decimals < state.budget) state.budget = decimals;

  if (state.quotientCount == 0 && !ExtEqual(state.rest, ExtZero)) {
    while (ExtLess(state.rest, tenthLessTolerance)) {
      state.rest = ExtMul(state.rest, ExtTen);
      --state.decimalExponent;
      if (!floating) --state.budget;
    }
    --state.decimalExponent;
  }

  if (state.budget >= 0 && !state.roundedByQuotient)
    ProduceFractionDigits(&work, &state, oneLessTolerance);

  if (work.bytes[CarryIndex] == '0')
    DeleteAt(&work, CarryIndex);
  else
    ++state.decimalExponent;
  if (negative) work.bytes[SignIndex] = '-';

  if (floating || state.decimalExponent > LargestFixedExponent) {
    InsertAt(&work, 2, '.', 1);
    AppendExponent(&work, state.decimalExponent, profile.exponentLength);
  } else {
    LayOutFixed(&work, negative, state.decimalExponent, decimals);
  }

  TextPadAndCut(result, work.bytes, work.length, width, capacity);
}
