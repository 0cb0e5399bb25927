// FormatInteger and FormatHex on any value, width, capacity and count.
//
// Checked: FormatInteger gives blanks up to the width, then "-" for a
// negative value and the digits without leading zeros, all cut to the
// capacity, and the uncut text parses back to the value; FormatHex gives
// exactly `count` upper-case digits, and "$" with them parses back to the
// value taken modulo 16^count.
#include "fuzz/fuzz_support.h"

namespace {

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }
bool IsUpperHexDigit(uint8_t c) { return IsDigit(c) || (c >= 'A' && c <= 'F'); }

void CheckInteger(int32_t value, int32_t width, int32_t capacity) {
  Text full;
  FormatInteger(value, width, 255, &full);
  Text cut;
  FormatInteger(value, width, capacity, &cut);
  const int32_t expectedCut = full.length < capacity ? full.length : capacity;
  FUZZ_CHECK(cut.length == expectedCut && std::memcmp(cut.bytes, full.bytes, cut.length) == 0,
             "FormatInteger(%d, %d, %d) gives %s, cut from %s", value, width, capacity,
             Shown(cut).chars, Shown(full).chars);

  if (width > 255) {
    // The blanks alone fill the largest text.
    FUZZ_CHECK(full.length == 255, "%d in width %d: %d characters", value, width, full.length);
    return;
  }
  int32_t i = 0;
  while (i < full.length && full.bytes[i] == ' ') ++i;
  const int32_t blanks = i;
  if (value < 0) {
    FUZZ_CHECK(i < full.length && full.bytes[i] == '-', "%d: no minus in %s", value,
               Shown(full).chars);
    ++i;
  }
  const int32_t firstDigit = i;
  while (i < full.length && IsDigit(full.bytes[i])) ++i;
  const int32_t digits = i - firstDigit;
  FUZZ_CHECK(i == full.length && digits >= 1 && digits <= 10 &&
                 (full.bytes[firstDigit] != '0' || digits == 1),
             "%d: %s is not blanks, sign and digits", value, Shown(full).chars);
  const int32_t textLength = full.length - blanks;
  FUZZ_CHECK(blanks == (width > textLength ? width - textLength : 0), "%d in width %d: %d blanks",
             value, width, blanks);

  int32_t position = -1;
  const int32_t back = ParseInteger(full, &position);
  FUZZ_CHECK(position == 0 && back == value, "%s parses as %d at %d, not %d",
             Shown(full).chars, back, position, value);
}

void CheckHex(uint32_t value, int32_t count) {
  Text hex;
  FormatHex(value, count, &hex);
  const int32_t expected = count < 0 ? 0 : count > 255 ? 255 : count;
  FUZZ_CHECK(hex.length == expected, "FormatHex(%u, %d) has %d digits", value, count, hex.length);
  for (int32_t i = 0; i < hex.length; ++i)
    FUZZ_CHECK(IsUpperHexDigit(hex.bytes[i]), "FormatHex(%u, %d): %s", value, count,
               Shown(hex).chars);
  if (hex.length == 0 || hex.length > 254) return;

  // Digits beyond the eighth are zeros; "$" and the rest reads back.
  for (int32_t i = 0; i + 8 < hex.length; ++i)
    FUZZ_CHECK(hex.bytes[i] == '0', "FormatHex(%u, %d): %s has a digit above 16^8", value, count,
               Shown(hex).chars);
  Text prefixed;
  prefixed.bytes[0] = '$';
  std::memcpy(prefixed.bytes + 1, hex.bytes, hex.length);
  prefixed.length = static_cast<uint8_t>(hex.length + 1);
  int32_t position = -1;
  const uint32_t back = static_cast<uint32_t>(ParseInteger(prefixed, &position));
  const uint32_t modulo = hex.length >= 8 ? value : value & ((1u << (4 * hex.length)) - 1);
  FUZZ_CHECK(position == 0 && back == modulo, "%s parses as %u at %d, not %u",
             Shown(prefixed).chars, back, position, modulo);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in{data, size};
  const uint32_t bits = in.Long();
  const uint8_t widthChoice = in.Byte();
  const int32_t width = widthChoice & 0x80 ? static_cast<int32_t>(in.Long())
                                           : static_cast<int32_t>(widthChoice) - 20;
  const int32_t capacity = 1 + in.Byte() % 255;
  const uint8_t countChoice = in.Byte();
  const int32_t count = countChoice < 192 ? countChoice % 20 : countChoice;

  CheckInteger(static_cast<int32_t>(bits), width, capacity);
  CheckHex(bits, count);
  return 0;
}
