// FormatReal on any 80-bit pattern (unnormals, pseudo-denormals and other
// encodings the x87 rejects included), width, decimals, kind 0..5 and
// capacity, under the program's x87 control word.
//
// Checked for every value: the text is the full text cut to the capacity,
// right-aligned in the width with blanks; NaNs and infinities give their
// words.  For the finite values the x87 accepts: the layout the decimals ask
// for (fixed: exactly that many digits after the point, at most the kind's
// digits, no point for 0; floating: one digit, the point, the digit budget
// the width leaves, "E", a sign and at least the kind's exponent digits),
// fixed turning floating only from 10^36 on, the sign of the value, at most
// the kind's significant digits, no arithmetic fault, and a text that
// ParseReal reads back close to the value.  An encoding the x87 refuses as
// an operand must end in the invalid-operation trap, never in a text.
#include <cmath>

#include "fuzz/fuzz_support.h"

namespace {

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

bool IsUnsupportedEncoding(Extended x) {
  const ExtendedBits b = ExtBits(x);
  const uint16_t exponent = b.signAndExponent & 0x7FFF;
  const bool integerBit = (b.significand >> 63) != 0;
  // Unnormals, pseudo-infinities and pseudo-NaNs: a non-zero exponent with
  // the integer bit clear.  (Pseudo-denormals are accepted as operands.)
  return exponent != 0 && !integerBit;
}

int32_t ReadWidth(FuzzInput* in) {
  const uint8_t choice = in->Byte();
  switch (choice % 8) {
    case 0: return NoWidth;
    case 1: return static_cast<int32_t>(in->Long());           // anything at all
    case 2: return static_cast<int32_t>(in->Byte()) - 10;      // around the small widths
    default: return static_cast<int32_t>(in->Byte() % 40) - 5;
  }
}

int32_t ReadDecimals(FuzzInput* in) {
  const uint8_t choice = in->Byte();
  switch (choice % 8) {
    case 0: return static_cast<int32_t>(in->Long());
    case 1: return -1;
    case 2: return 2;
    default: return static_cast<int32_t>(in->Byte() % 30) - 5;
  }
}

// A value: a double widened (what the program passes), or any 80-bit pattern.
Extended ReadValue(FuzzInput* in) {
  const uint8_t choice = in->Byte();
  if (choice & 1) {
    const uint64_t bits = in->Quad();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return ExtFromDouble(d);
  }
  const uint64_t significand = in->Quad();
  const uint16_t signAndExponent = in->Word();
  return FromBits(signAndExponent, significand);
}

struct Layout {
  bool floating;
  int32_t signIndex;     // index of "-" or the floating layout's blank, or -1
  int32_t digitsBefore;  // digits before the point (or all, without a point)
  int32_t digitsAfter;   // digits after the point; -1 without a point
  int32_t exponentDigits;
  bool exponentNegative;
  int32_t exponentValue;
};

// Splits `core` (the text without the blanks of the width) into its layout;
// false when it is neither layout.
bool Analyse(const uint8_t* s, int32_t n, Layout* l) {
  int32_t i = 0;
  *l = Layout{};
  l->signIndex = -1;
  l->digitsAfter = -1;
  if (i < n && (s[i] == '-' || s[i] == ' ')) l->signIndex = i++;
  while (i < n && IsDigit(s[i])) ++i, ++l->digitsBefore;
  if (i < n && s[i] == '.') {
    ++i;
    l->digitsAfter = 0;
    while (i < n && IsDigit(s[i])) ++i, ++l->digitsAfter;
  }
  if (i < n && s[i] == 'E') {
    l->floating = true;
    ++i;
    if (i == n || (s[i] != '+' && s[i] != '-')) return false;
    l->exponentNegative = s[i++] == '-';
    while (i < n && IsDigit(s[i])) {
      l->exponentValue = l->exponentValue * 10 + (s[i++] - '0');
      ++l->exponentDigits;
    }
  }
  if (i != n || l->digitsBefore == 0) return false;
  // Only the floating layout keeps a blank in the sign position.
  if (l->signIndex >= 0 && s[l->signIndex] == ' ' && !l->floating) return false;
  return true;
}

int32_t SignificantDigits(const uint8_t* s, int32_t n) {
  int32_t first = -1, last = -1;
  for (int32_t i = 0; i < n && s[i] != 'E'; ++i) {
    if (IsDigit(s[i]) && s[i] != '0') {
      if (first < 0) first = i;
      last = i;
    }
  }
  if (first < 0) return 0;
  int32_t count = 0;
  for (int32_t i = first; i <= last; ++i) count += IsDigit(s[i]);
  return count;
}

void CheckFinite(Extended value, int32_t width, int32_t decimals, int32_t kind,
                 const uint8_t* core, int32_t coreLength, const char* shown) {
  const RealKindProfile& profile = RealKindProfileOf(kind);
  if (width == NoWidth) width = profile.defaultWidth;
  Layout l;
  FUZZ_CHECK(Analyse(core, coreLength, &l), "%s: neither layout", shown);
  const bool negative = ExtSignBit(value);
  FUZZ_CHECK(negative == (l.signIndex >= 0 && core[l.signIndex] == '-'), "%s: sign of %La lost",
             shown, value);
  FUZZ_CHECK(SignificantDigits(core, coreLength) <= profile.significantDigits + 1,
             "%s: more significant digits than kind %d has", shown, kind);

  const Extended magnitude = ExtAbs(value);
  if (decimals >= 0 && !l.floating) {
    const int32_t shownDecimals =
        decimals > profile.significantDigits ? profile.significantDigits : decimals;
    FUZZ_CHECK(l.digitsAfter == (shownDecimals == 0 ? -1 : shownDecimals),
               "%s: %d decimals asked, %d shown", shown, decimals, l.digitsAfter);
    // The tolerance may count a quotient just below 1 as a digit 0, so a
    // value just below a power of ten can show "09...".
    const uint8_t* integerPart = core + l.signIndex + 1;
    FUZZ_CHECK(l.digitsBefore == 1 || integerPart[0] != '0' || integerPart[1] == '9',
               "%s: leading zero", shown);
    FUZZ_CHECK(magnitude < 1.0000001e36L, "%s: fixed layout from 10^36 on", shown);
  } else {
    FUZZ_CHECK(l.floating, "%s: floating layout asked", shown);
    FUZZ_CHECK(l.signIndex == 0, "%s: no sign position", shown);
    FUZZ_CHECK(l.digitsBefore == 1 && l.digitsAfter >= 0, "%s: not one digit and a point", shown);
    FUZZ_CHECK(l.exponentDigits >= profile.exponentLength - 2 &&
                   (l.exponentDigits == profile.exponentLength - 2 || core[coreLength - l.exponentDigits] != '0'),
               "%s: exponent field not of kind %d", shown, kind);
    if (decimals >= 0) {
      FUZZ_CHECK(magnitude >= 0.9999999e36L, "%s: floating layout below 10^36", shown);
    } else {
      // The digit budget: all the kind's digits, or what the width leaves.
      int32_t w = width;
      if (w >= 0 && w < profile.minimumWidth) w = profile.minimumWidth;
      int32_t budget = profile.significantDigits;
      if (w > 0 && w < profile.defaultWidth) budget = w - profile.exponentLength - 2;
      // A rounding carry past the first digit makes a new first digit and
      // keeps all the others: "1" and `budget` zeros, one wider than asked.
      const bool carried = 1 + l.digitsAfter == budget + 1 && core[1] == '1' &&
                           SignificantDigits(core, coreLength) == 1;
      FUZZ_CHECK(1 + l.digitsAfter == budget || carried, "%s: %d digits, the width leaves %d",
                 shown, 1 + l.digitsAfter, budget);
    }
  }

  // Read back, the value must be near: within half a unit of the last digit
  // shown, widened by the kind's precision.
  if (!(magnitude < 1e4900L) || (magnitude != 0 && magnitude < 1e-4900L)) return;
  Text back;
  TextAssign(&back, core, coreLength);
  ClearX87Flags();
  int32_t position = -1;
  const Extended parsed = ParseReal(back, &position);
  FUZZ_CHECK(position == 0 && (X87Flags() & (X87Invalid | X87ZeroDivide | X87Overflow)) == 0, "%s: does not read back (position %d)", shown,
             position);
  long double unit;
  if (l.floating) {
    const int32_t exponent = l.exponentNegative ? -l.exponentValue : l.exponentValue;
    unit = std::pow(10.0L, static_cast<long double>(exponent - l.digitsAfter));
  } else {
    unit = std::pow(10.0L, static_cast<long double>(l.digitsAfter < 0 ? 0 : -l.digitsAfter));
  }
  const long double allowed =
      0.5L * unit * 1.001L + magnitude * std::pow(10.0L, 1.0L - profile.significantDigits);
  const long double error = std::fabs(parsed - value);
  FUZZ_CHECK(error <= allowed, "%s: reads back as %La, value %La (error %Lg, allowed %Lg)", shown,
             parsed, value, error, allowed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in{data, size};
  const Extended value = ReadValue(&in);
  const int32_t width = ReadWidth(&in);
  const int32_t decimals = ReadDecimals(&in);
  const int32_t kind = in.Byte() % 6;
  const int32_t capacity = 1 + in.Byte() % 255;

  static Text full;
  static Text cut;
  full.length = cut.length = 0;
  const bool trapped = TrapsUnderProgramControlWord([&] {
    FormatReal(value, width, decimals, kind, 255, &full);
    FormatReal(value, width, decimals, kind, capacity, &cut);
  });
  if (IsUnsupportedEncoding(value) && !ExtIsNaN(value) && !ExtIsInfinite(value)) {
    // The x87 refuses it as an operand: the program stops with its invalid
    // operation trap before any digit is made.
    FUZZ_CHECK(trapped, "%s: an unsupported encoding %La gave no trap", Shown(full).chars, value);
    return 0;
  }
  FUZZ_CHECK(!trapped, "%La (width %d, decimals %d, kind %d): arithmetic fault", value, width,
             decimals, kind);

  char shown[sizeof(Shown) + 96];
  std::snprintf(shown, sizeof shown, "%s (width %d, decimals %d, kind %d)", Shown(full).chars,
                width, decimals, kind);

  FUZZ_CHECK(cut.length == (full.length < capacity ? full.length : capacity) &&
                 std::memcmp(cut.bytes, full.bytes, cut.length) == 0,
             "%s: cut to %d gives %s", shown, capacity, Shown(cut).chars);

  // Right-aligned: blanks up to the width, and none beyond it (the floating
  // layout's own sign position is part of the text).
  const int32_t w = width == NoWidth ? RealKindProfileOf(kind).defaultWidth : width;
  if (w > 255) {
    // The blanks alone fill the largest text.
    FUZZ_CHECK(full.length == 255, "%s: a width of %d gives %d characters", shown, w, full.length);
    return 0;
  }
  int32_t blanks = 0;
  while (blanks < full.length && full.bytes[blanks] == ' ') ++blanks;
  const int32_t coreStart = blanks > 0 && blanks < full.length && IsDigit(full.bytes[blanks]) &&
                                    std::memchr(full.bytes, 'E', full.length) != nullptr
                                ? blanks - 1
                                : blanks;
  const int32_t coreLength = full.length - coreStart;
  const int32_t expectedLength = w > coreLength ? w : coreLength;
  FUZZ_CHECK(full.length == expectedLength, "%s: %d characters in a width of %d", shown,
             full.length, w);

  if (ExtIsNaN(value)) {
    FUZZ_CHECK(coreLength == 3 && std::memcmp(full.bytes + coreStart, "NaN", 3) == 0, "%s: NaN",
               shown);
    return 0;
  }
  if (ExtIsInfinite(value)) {
    const char* word = ExtSignBit(value) ? "-Inf" : "Inf";
    FUZZ_CHECK(coreLength == static_cast<int32_t>(std::strlen(word)) &&
                   std::memcmp(full.bytes + coreStart, word, coreLength) == 0,
               "%s: infinity", shown);
    return 0;
  }
  CheckFinite(value, width, decimals, kind, full.bytes + coreStart, coreLength, shown);
  return 0;
}
