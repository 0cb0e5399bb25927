#!/bin/sh
# The layer check against a small tree of its own, holding one include of
# each kind it must refuse (up a layer, across the bottom, through "../",
# from outside the layers) among includes it must let through: it names
# those and no other.
#   planted_includes_test.sh CHECK_LAYERS FIXTURE_DIR
check=$1 fixture=$2
out=$(sh "$check" "$fixture")
status=$?
[ $status -eq 1 ] || { echo "FAIL: the check exited $status, not 1"; printf '%s\n' "$out"; exit 1; }
printf '%s\n' "$out" | diff "$fixture/expected" - ||
  { echo "FAIL: the check did not name exactly the planted includes (above: - expected, + named)"; exit 1; }
echo "the check names the four planted includes and no other"
