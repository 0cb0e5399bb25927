#!/bin/sh
# The link-time layer check against objects compiled from the planted tree's
# C files (planted/LAYER/*.c), holding one call of each kind it must refuse
# (up a layer, across the bottom, a named entry defined outside its layer,
# a name of the system's libraries that nobody named) among calls it must
# let through: it names those and no other.
#   planted_links_test.sh CHECK_LINK_LAYERS FIXTURE_DIR WORK_DIR CC NM --prefix=PREFIX
check=$1 fixture=$2 work=$3 cc=$4 nm=$5 prefix=${6#--prefix=}
rm -rf "$work" && mkdir -p "$work" || exit 2
cd "$work" || exit 2
objects=""
for source in "$fixture"/*/*.c; do
  layer=$(basename "$(dirname "$source")")
  object=planted.dir/$layer/$(basename "$source").o
  mkdir -p "planted.dir/$layer" && "$cc" -c -O2 -o "$object" "$source" ||
    { echo "FAIL: cannot compile $source"; exit 1; }
  objects="$objects $object"
done
# shellcheck disable=SC2086
out=$(sh "$check" "$nm" "main:runtime MainRoutine:app __aeabi_idiv0:runtime __aeabi_ldiv0:runtime" \
         "--prefix=$prefix" $objects)
status=$?
[ $status -eq 1 ] || { echo "FAIL: the check exited $status, not 1"; printf '%s\n' "$out"; exit 1; }
printf '%s\n' "$out" | diff "$fixture/expected_links" - ||
  { echo "FAIL: the check did not name exactly the planted calls (above: - expected, + named)"; exit 1; }
echo "the check names the four planted calls and no other"
