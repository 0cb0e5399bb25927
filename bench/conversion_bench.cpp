// The conversions on the texts and values a dialogue meets, beside the C
// library's own conversions as yardsticks: strtold for the parses,
// snprintf("%.2Lf") for the result line.  The library's digits may differ
// in the last place; only the cost is compared here.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/conversions.h"

namespace {

Text TextOf(const char* s) {
  Text t;
  TextAssign(&t, s, static_cast<int32_t>(std::strlen(s)));
  return t;
}

const char* const Counts[] = {"2", "1000", "1000000"};
const char* const Stakes[] = {"10", "250", "12.5", "0.755", "999.99", "75e-1", "2.50E1", "1.5"};
const double Results[] = {60.0, 0.0, 1234.56, 200012345.67, -17.5};

void ParseIntegerCase(benchmark::State& state) {
  const char* s = Counts[state.range(0)];
  Text text = TextOf(s);
  for (auto _ : state) {
    int32_t error;
    benchmark::DoNotOptimize(ParseInteger(text, &error));
    benchmark::DoNotOptimize(error);
  }
  state.SetLabel(s);
}

void StrtolCase(benchmark::State& state) {
  const char* s = Counts[state.range(0)];
  for (auto _ : state) {
    char* end;
    benchmark::DoNotOptimize(std::strtol(s, &end, 10));
    benchmark::DoNotOptimize(end);
  }
  state.SetLabel(s);
}

void ParseRealCase(benchmark::State& state) {
  const char* s = Stakes[state.range(0)];
  Text text = TextOf(s);
  for (auto _ : state) {
    int32_t error;
    benchmark::DoNotOptimize(ParseReal(text, &error));
    benchmark::DoNotOptimize(error);
  }
  state.SetLabel(s);
}

void StrtoldCase(benchmark::State& state) {
  const char* s = Stakes[state.range(0)];
  for (auto _ : state) {
    char* end;
    benchmark::DoNotOptimize(std::strtold(s, &end));
    benchmark::DoNotOptimize(end);
  }
  state.SetLabel(s);
}

// The dialogue's result line: width 2, 2 decimals, a double.
void FormatRealCase(benchmark::State& state) {
  Extended value = ExtFromDouble(Results[state.range(0)]);
  Text text;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    FormatReal(value, 2, 2, RealKindDouble, TextCapacity, &text);
    benchmark::DoNotOptimize(text);
  }
  state.SetLabel(std::string(reinterpret_cast<const char*>(text.bytes), text.length));
}

void SnprintfCase(benchmark::State& state) {
  long double value = static_cast<long double>(Results[state.range(0)]);
  char text[TextCapacity + 1];
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.2Lf", value));
  }
  state.SetLabel(text);
}

void FormatIntegerCase(benchmark::State& state) {
  int32_t value = static_cast<int32_t>(state.range(0));
  Text text;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    FormatInteger(value, -1, TextCapacity, &text);
    benchmark::DoNotOptimize(text);
  }
}

}  // namespace

BENCHMARK(ParseIntegerCase)->DenseRange(0, 2);
BENCHMARK(StrtolCase)->DenseRange(0, 2);
BENCHMARK(ParseRealCase)->DenseRange(0, 7);
BENCHMARK(StrtoldCase)->DenseRange(0, 7);
BENCHMARK(FormatRealCase)->DenseRange(0, 4);
BENCHMARK(SnprintfCase)->DenseRange(0, 4);
// The bet number of each stake prompt.
BENCHMARK(FormatIntegerCase)->Arg(7)->Arg(12345)->Arg(999999);

BENCHMARK_MAIN();
