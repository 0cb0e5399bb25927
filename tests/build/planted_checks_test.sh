#!/bin/sh
# The build's checks refuse what they must, each planted case judged by
# what the check says of it, and let the sound ones pass.
#   planted_checks_test.sh labels CMAKE CTEST CHECK PLANTED_FOLDER WORK BUILDS
#   planted_checks_test.sh guide CHECK PLANTED_GUIDE BUILD CTEST CMAKE
#   planted_checks_test.sh skips CHECK PLANTED_FOLDER
set -u
fail() { echo "FAIL: $*"; exit 1; }
kind=$1
shift
case $kind in
  labels)
    cmake=$1 ctest=$2 check=$3 planted=$4 work=$5 builds=$6
    rm -rf "$work" && mkdir -p "$work" || exit 2
    out=$("$cmake" -DCTEST="$ctest" -DBUILD="$planted" -DWORK="$work" "-DBUILDS=$builds" -P "$check" 2>&1) &&
      { printf '%s\n' "$out"; fail "the planted tests were let through"; }
    set -- "unlabelled: names no build (labels: )" \
           "no_build_named: names no build (labels: nativ,slow)" \
           "native_and_windows: a native test naming another build (labels: native,windows)"
    sound="native_alone cross_package" ;;
  guide)
    check=$1 guide=$2 build=$3 ctest=$4 cmake=$5
    out=$(sh "$check" "$guide" "$build" "$ctest" "$cmake" 2>&1) &&
      { printf '%s\n' "$out"; fail "the planted commands were let through"; }
    set -- "$guide:8: -R 'ParseReal|dialogue': 'dialogue' picks no test" \
           "$guide:9: -L 'no_such_build' picks no test" \
           "$guide:10: --target no_such_target: no such target" \
           "$guide:11: not a plain command:" \
           "$guide:12: -R without its argument"
    sound="$guide:5: $guide:6: $guide:7:" ;;
  skips)
    # The reasons of the planted log's skips, in its order, and the skips
    # that give none, which fail the run: all of it, and nothing else.
    check=$1 planted=$2
    out=$(sh "$check" "$planted" 2>&1) && { printf '%s\n' "$out"; fail "the planted skips were let through"; }
    [ "$out" = "$(cat "$planted/expected.txt")" ] ||
      { printf '%s\n' "$out" | diff "$planted/expected.txt" -; fail "not what $planted/expected.txt holds"; }
    set --
    sound="" ;;
  *) echo "usage: planted_checks_test.sh labels|guide|skips ..."; exit 2 ;;
esac
for refusal in "$@"; do
  printf '%s\n' "$out" | grep -qF -- "$refusal" || { printf '%s\n' "$out"; fail "not refused: $refusal"; }
done
for name in $sound; do
  printf '%s\n' "$out" | grep -qF -- "$name" && { printf '%s\n' "$out"; fail "refused, though sound: $name"; }
done
echo "each planted $kind case refused, the sound ones let through"
