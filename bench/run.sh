#!/usr/bin/env bash
# Builds the program and the benchmarks in Release and runs every benchmark:
# throughput and start-up against the floor, peak memory, heap allocations,
# and the conversion microbenchmarks.  Prints Markdown tables and keeps them
# in BUILD_DIR/bench-results.md.  On x86 the program is built twice, with the
# x87 and with the software extended format (into BUILD_DIR-software), and
# both are timed against the floor; the conversions of both run side by side.
#
#   bench/run.sh [BUILD_DIR]        (default: build/bench, the bench preset's)
#
# QUICK=1 takes fewer runs per row, for a trial.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build/bench}")

cmake --preset bench -S "$root" -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
case $(uname -m) in
  x86_64 | i?86)
    soft=$build-software
    cmake --preset bench -S "$root" -B "$soft" -DSTAKECALC_EXTENDED=software >/dev/null
    cmake --build "$soft" -j "$(nproc)" >/dev/null
    ;;
  *) soft= ;;  # the software format is the only one
esac

program=$build/stakecalc
floor=$build/bench/stakecalc_floor
timing=$build/bench/stakecalc_bench_timing
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
results=$build/bench-results.md
: >"$results"
say() { printf '%s\n' "$*" | tee -a "$results"; }

# Timed runs: 1,000, 100,000 and 1,000,000 bets, the start-up run; memory.
if [ "${QUICK:-0}" = 1 ]; then runs=(11 5 3 101 3); else runs=(101 21 11 1001 9); fi

say "## Machine"
say ""
say "- $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //'), Linux $(uname -r)"
say "- $(c++ --version | head -1)"
say "- program: $(file -b "$program" | cut -d, -f1-2,4)"
say "- floor: $(file -b "$floor" | cut -d, -f1-2,4)"
[ -z "$soft" ] || say "- software-format program: $(file -b "$soft/stakecalc" | cut -d, -f1-2,4)"
say ""

# Each input, its program output, and the floor's arguments: the number of
# bets and the result line.  The floor must write what the program writes.
declare -A floorArgs
prepare() {  # name bets generator-arguments...
  local name=$1 bets=$2
  shift 2
  "$build/bench/stakecalc_bet_input" "$@" >"$work/$name.in"
  "$program" <"$work/$name.in" >"$work/$name.out"
  local result
  result=$(tail -n 2 "$work/$name.out" | head -n 1 | tr -d '\r')
  "$floor" "$bets" "$result" <"$work/$name.in" >"$work/$name.floor"
  cmp -s "$work/$name.out" "$work/$name.floor" ||
    { echo "the floor's output differs from the program's for $name" >&2; exit 1; }
  if [ -n "$soft" ]; then
    "$soft/stakecalc" <"$work/$name.in" | cmp -s "$work/$name.out" - ||
      { echo "the software format's output differs from the x87's for $name" >&2; exit 1; }
  fi
  floorArgs[$name]="$bets $result"
}
prepare typical 2 typical
for n in 1000 100000 1000000; do prepare "n$n" "$n" "$n"; done

row() {  # name bets label runs output [program]
  local name=$1 bets=$2 label=$3 n=$4 output=$5 timed=${6:-$program}
  # shellcheck disable=SC2086  # the floor's two arguments
  "$timing" --input "$work/$name.in" --output "$output" --runs "$n" --bets "$bets" \
    --label "$label" -- "$timed" -- "$floor" ${floorArgs[$name]} | tee -a "$results"
}

say "## Throughput (input from a file; median wall time, spawn to reap)"
say ""
say "| bets | output | runs | program | floor | ratio | program per bet | overhead per bet | CPU ratio |"
say "|---|---|---|---|---|---|---|---|---|"
i=0
for n in 1000 100000 1000000; do
  label=$(printf "%'d" "$n")
  for output in null pipe; do row "n$n" "$n" "$label" "${runs[$i]}" "$output"; done
  i=$((i + 1))
done
say ""

say "## Start-up: the typical two-bet run"
say ""
say "| run | output | runs | program | floor | ratio | | | CPU ratio |"
say "|---|---|---|---|---|---|---|---|---|"
for output in null pipe; do row typical 0 "2 bets" "${runs[3]}" "$output"; done
say ""

if [ -n "$soft" ]; then
  say "## The software extended format against the same floor"
  say ""
  say "| bets | output | runs | program | floor | ratio | program per bet | overhead per bet | CPU ratio |"
  say "|---|---|---|---|---|---|---|---|---|"
  for output in null pipe; do row n1000000 1000000 "1,000,000" "${runs[2]}" "$output" "$soft/stakecalc"; done
  for output in null pipe; do row typical 0 "2 bets" "${runs[3]}" "$output" "$soft/stakecalc"; done
  say ""
fi

say "## Instructions per bet (callgrind)"
say ""
# Exact and the same on every run: the user-space instructions of 40,000
# bets less those of 20,000, over 20,000, so that start-up drops out.  The
# test suite holds the same count to its limits (tests/perf).
if command -v valgrind >/dev/null; then
  prepare c20000 20000 20000
  prepare c40000 40000 40000
  instructions() {  # input program arguments...
    local input=$1
    shift
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" <"$work/$input.in" 2>&1 >/dev/null |
      sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
  }
  perBet() {  # label program (the floor takes its arguments for each input)
    local shorter longer
    if [ "$2" = "$floor" ]; then
      # shellcheck disable=SC2086
      shorter=$(instructions c20000 "$floor" ${floorArgs[c20000]})
      # shellcheck disable=SC2086
      longer=$(instructions c40000 "$floor" ${floorArgs[c40000]})
    else
      shorter=$(instructions c20000 "$2")
      longer=$(instructions c40000 "$2")
    fi
    say "| $1 | $(awk -v a="$shorter" -v b="$longer" 'BEGIN { printf "%.1f", (b - a) / 20000 }') |"
  }
  say "| program | instructions per bet |"
  say "|---|---|"
  perBet "program" "$program"
  [ -z "$soft" ] || perBet "software-format program" "$soft/stakecalc"
  perBet "floor" "$floor"
else
  say "- valgrind is not installed"
fi
say ""

say "## Peak memory (median of the runs)"
say ""
say "| run | peak RSS, program | peak RSS, floor | ratio | anonymous, program | anonymous, floor |"
say "|---|---|---|---|---|---|"
for name in typical n1000000; do
  # shellcheck disable=SC2086
  "$timing" --memory --runs "${runs[4]}" --input "$work/$name.in" --label "$name" \
    -- "$program" -- "$floor" ${floorArgs[$name]} | tee -a "$results"
done
say ""

say "## Heap allocations"
say ""
if command -v valgrind >/dev/null; then
  for name in typical n1000; do
    valgrind "$build/stakecalc_dynamic" <"$work/$name.in" >/dev/null \
      2>"$work/valgrind.log" || true
    say "- valgrind, $name, the program linked dynamically: $(grep -o 'total heap usage: .*' \
      "$work/valgrind.log" || echo 'no heap summary')"
  done
else
  say "- valgrind is not installed"
fi
# valgrind cannot see the heap of a static executable: gdb counts the
# shipped one's calls to malloc, calloc and realloc.
if command -v gdb >/dev/null; then
  count() {  # label executable arguments...
    local label=$1 executable=$2
    shift 2
    # shellcheck disable=SC2016  # gdb's own variables
    say "- gdb, $label: $(gdb -batch -x "$root/bench/count_allocations.gdb" \
      -ex "run $* < $work/n1000.in > /dev/null" \
      -ex 'printf "C library start-up %d allocs (%d bytes), from main to exit %d allocs\n", $startCount, $startBytes, $mainCount' \
      "$executable" 2>/dev/null | tail -n 1)"
  }
  count "n1000, the program" "$program"
  # shellcheck disable=SC2086
  count "n1000, the floor" "$floor" ${floorArgs[n1000]}
else
  say "- gdb is not installed"
fi
say ""

say "## Call levels around a system call (median of 15 rounds of 10^6 writes)"
say ""
say "| returns across the write | time a write |"
say "|---|---|"
"$build/bench/stakecalc_call_depth_bench" | tee -a "$results"
say ""

say "## Conversions (Google Benchmark, median of 5 repetitions)"
say ""
micro() {  # build json
  "$1/bench/stakecalc_conversion_bench" --benchmark_repetitions=5 --benchmark_min_time=0.2 \
    --benchmark_report_aggregates_only=true --benchmark_out="$2" \
    --benchmark_out_format=json >/dev/null 2>&1
}
micro "$build" "$work/micro.json"
[ -z "$soft" ] || micro "$soft" "$work/micro-software.json"
# One column per format: the x87's and, where it was built, the software one's.
python3 - "$work/micro.json" ${soft:+"$work/micro-software.json"} <<'EOF' | tee -a "$results"
import json, sys
def medians(path):
    return [b for b in json.load(open(path))["benchmarks"] if b.get("aggregate_name") == "median"]
x87 = medians(sys.argv[1])
if len(sys.argv) > 2:
    soft = {b["run_name"]: b["real_time"] for b in medians(sys.argv[2])}
    print("| case | text | x87 | software | software / x87 |")
    print("|---|---|---|---|---|")
    for b in x87:
        name = b["run_name"].replace("Case", "")
        s = soft.get(b["run_name"])
        shown = f"{s:.1f} ns | {s / b['real_time']:.2f}" if s else "– | –"
        print(f"| {name} | {b.get('label', '')} | {b['real_time']:.1f} ns | {shown} |")
else:
    print("| case | text | median |")
    print("|---|---|---|")
    for b in x87:
        name = b["run_name"].replace("Case", "")
        print(f"| {name} | {b.get('label', '')} | {b['real_time']:.1f} ns |")
EOF
