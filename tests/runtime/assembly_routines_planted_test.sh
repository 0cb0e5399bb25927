#!/bin/sh
# assembly_routines.sh against planted sources and a planted program: the
# processor's own .S files copied with their hand-over lines changed one way
# at a time (an instruction the routine does not hold, two instructions out
# of order, none named for TrapResume), and the program without its symbol
# table.  It passes the program with the sources as they are and refuses
# each planted one, saying why.
#   assembly_routines_planted_test.sh SOURCE_DIR CODE OBJDUMP ADDR2LINE NM PROGRAM WORK_DIR
set -u
[ $# -eq 7 ] ||
  { echo "usage: assembly_routines_planted_test.sh SOURCE_DIR CODE OBJDUMP ADDR2LINE NM PROGRAM WORK_DIR"; exit 2; }
source=$1 code=$2 objdump=$3 addr2line=$4 nm=$5 program=$6 work=$7
check=$(dirname "$0")/assembly_routines.sh
rm -rf "$work" && mkdir -p "$work" || exit 2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The lines of TrapResume's hand-over for the program's object format, by
# their line numbers in its source: the first two are planted.
runtime=$source/runtime/processor_$code.S
format=$("$objdump" -f "$program" | sed -n 's/.*file format //p')
lines=$(grep -n '^// hand-over: TrapResume ' "$runtime" | while IFS=: read -r number text; do
  set -f; set -- $text; set +f
  # shellcheck disable=SC2254
  case $format in $4) echo "$number" ;; esac
done)
first=$(printf '%s\n' "$lines" | sed -n 1p) second=$(printf '%s\n' "$lines" | sed -n 2p)
[ -n "$second" ] ||
  { echo "FAIL: TrapResume names fewer than two instructions of its hand-over for $format"; exit 1; }

# plant NAME AWK: the two sources, the runtime's through AWK.
plant() {
  mkdir -p "$work/$1/runtime" "$work/$1/platform" || exit 2
  cp "$source/platform/processor_$code.S" "$work/$1/platform/" || exit 2
  awk -v first="$first" -v second="$second" "$2" "$runtime" >"$work/$1/runtime/processor_$code.S" || exit 2
}
# judge ROOT PROGRAM STATUS LINE: the check exits STATUS and prints a line
# that holds LINE.
judge() {
  out=$(sh "$check" "$1" "$code" "$objdump" "$addr2line" "$nm" "$2" 2>&1)
  status=$?
  if [ $status -ne "$3" ] || ! printf '%s\n' "$out" | grep -qF -- "$4"; then
    fail "$(basename "$1"), $(basename "$2"): status $status, not $3, or no line with '$4'; it printed:"
    printf '%s\n' "$out" | sed 's/^/    /'
  fi
}

plant nowhere 'NR == first { sub(/\$$/, " planted-nowhere$") } { print }'
plant out_of_order 'NR == first { held = $0; next } { print } NR == second { print held }'
plant unnamed '/^\/\/ hand-over: TrapResume / { next } { print }'
# The strip of OBJDUMP's binutils.
cp "$program" "$work/unnamed-program" && "${objdump%objdump}strip" "$work/unnamed-program" || exit 2

judge "$source" "$program" 0 "1 programs: the routines in assembly named, the resumption's hand-over in order"
judge "$work/nowhere" "$program" 1 "TrapResume has no instruction matching '"
judge "$work/out_of_order" "$program" 1 "TrapResume has no instruction matching '"
judge "$work/unnamed" "$program" 2 "no hand-over of TrapResume for "
judge "$source" "$work/unnamed-program" 1 "unnamed-program: no symbol CheckIo"

[ $failures -eq 0 ] || exit 1
echo "the check passes the program and refuses each planted hand-over and the program without symbols"
