#!/bin/sh
# debian_architectures.cmake on the tree's debian/control and on planted
# copies of it: it takes the tree's, and refuses, naming the architecture,
# a field that lacks one of the table's, one that names one more, and "any".
#   debian_architectures_test.sh CMAKE SOURCE_DIR WORK_DIR
set -u
cmake=$1 source=$2 work=$3
check=$(cd "$(dirname "$0")" && pwd)/debian_architectures.cmake
fail() { echo "FAIL: $*"; exit 1; }
rm -rf "$work" && mkdir -p "$work" || exit 1

run() {  # CONTROL: its output in $out, its status in $status
  out=$("$cmake" -DCONTROL="$1" -DTABLE="$source/cmake/processor.cmake" -P "$check" 2>&1)
  status=$?
}
run "$source/debian/control"
[ $status -eq 0 ] || { printf '%s\n' "$out"; fail "the tree's debian/control refused"; }
printf '%s\n' "$out"

field=$(sed -n 's/^Architecture: *//p' "$source/debian/control")
planted() {  # NAME FIELD EXPECTED: a control whose field is FIELD, refused with EXPECTED in the message
  sed "s/^Architecture: .*/Architecture: $2/" "$source/debian/control" >"$work/$1"
  run "$work/$1"
  [ $status -ne 0 ] && printf '%s\n' "$out" | grep -q "$3" ||
    { printf '%s\n' "$out"; fail "Architecture: $2 -- status $status, no '$3'"; }
  echo "refused: Architecture: $2"
}
planted lacking "$(echo "$field" | sed 's/ riscv64//')" "a row's but not named: riscv64$"
planted extra "$field hurd-amd64" "named but no row of the table: hurd-amd64$"
planted any any "named but no row of the table: any$"
rm -rf "$work"
