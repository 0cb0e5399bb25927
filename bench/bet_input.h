// Dialogue inputs for benchmarks and system-call counts: a count line, one
// stake line per lost bet, an odds line and the final Enter line, as a
// script would pipe them in.
//
// Stakes cycle through the ways people type them (integers, decimals,
// exponents with and without a sign) with pseudo-random digits, so that the
// conversions meet short and long texts alike; the same seed always gives
// the same bytes.
#pragma once

#include <cstdint>
#include <string>

struct BetInputShape {
  std::string lineEnd = "\n";  // "\r\n" as a Windows console delivers lines
  std::string odds = "1.5";
  bool finalEnter = true;      // false: input ends after the odds line
  uint64_t seed = 1;
};

namespace bet_input_detail {

// xorshift64: cheap and stable across platforms, unlike <random>'s
// distributions.
inline uint64_t Next(uint64_t* state) {
  uint64_t x = *state;
  x ^= x << 13;
  x ^= x >> 7;
  x ^= x << 17;
  *state = x;
  return x;
}

inline void AppendStake(uint64_t* state, std::string* out) {
  uint64_t r = Next(state);
  unsigned units = static_cast<unsigned>(r % 1000);  // 0..999
  unsigned cents = static_cast<unsigned>((r >> 10) % 100);
  std::string whole = std::to_string(units == 0 ? 5 : units);
  std::string two = (cents < 10 ? "0" : "") + std::to_string(cents);
  switch ((r >> 20) % 8) {
    case 0: case 1: *out += whole; break;                          // 250
    case 2: case 3: *out += whole + "." + two; break;              // 12.05
    case 4: *out += "0." + two + "5"; break;                       // 0.755
    case 5: *out += whole + "e-1"; break;                          // 75e-1
    case 6: *out += whole.substr(0, 1) + "." + two + "E1"; break;  // 2.50E1
    default: *out += whole + "." + two.substr(0, 1) + "e+0"; break;  // 12.5e+0
  }
}

}  // namespace bet_input_detail

inline std::string MakeBetInput(int64_t bets, const BetInputShape& shape = {}) {
  uint64_t state = shape.seed | 1;  // xorshift must not start at 0
  std::string out = std::to_string(bets) + shape.lineEnd;
  out.reserve(out.size() + static_cast<size_t>(bets > 0 ? bets : 0) * 9 + 16);
  for (int64_t i = 0; i < bets; ++i) {
    bet_input_detail::AppendStake(&state, &out);
    out += shape.lineEnd;
  }
  out += shape.odds + shape.lineEnd;
  if (shape.finalEnter) out += shape.lineEnd;
  return out;
}

// The typical run: two lost bets of 10 and 20, odds of 1.5, then Enter.
inline std::string TypicalBetInput() { return "2\n10\n20\n1.5\n\n"; }
