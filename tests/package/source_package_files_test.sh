#!/bin/sh
# source_package_files.sh on a planted checkout: it refuses a tarball that
# lacks a tracked file in a folder named build below the top, naming the
# file, and takes one that lacks only .ci/ and .gitignore.
#   source_package_files_test.sh WORK_DIR
set -u
work=$1
check=$(cd "$(dirname "$0")" && pwd)/source_package_files.sh
fail() { echo "FAIL: $*"; exit 1; }
command -v git >/dev/null 2>&1 || { echo "SKIP: git is missing"; exit 77; }

rm -rf "$work" && mkdir -p "$work/tree/tests/build" "$work/tree/.ci" "$work/lacking-build" "$work/lacking-ci" ||
  exit 1
cd "$work/tree" || exit 1
for file in CMakeLists.txt tests/build/CMakeLists.txt .ci/run .gitignore; do echo "$file" >"$file"; done
git init -q . && git add . || fail "cannot make the planted checkout"
tar -czf ../lacking-build/stakecalc_0.tar.gz --transform 's|^\.|stakecalc|' ./CMakeLists.txt ./.ci/run ./.gitignore &&
  tar -czf ../lacking-ci/stakecalc_0.tar.gz --transform 's|^\.|stakecalc|' ./CMakeLists.txt ./tests/build/CMakeLists.txt ||
  fail "cannot make the planted tarballs"
cd .. || exit 1

out=$(sh "$check" tree lacking-build)
status=$?
[ $status -eq 1 ] && printf '%s\n' "$out" | grep -qx 'tests/build/CMakeLists.txt' ||
  { printf '%s\n' "$out"; fail "a tarball without tests/build/CMakeLists.txt: status $status, the file not named"; }
out=$(sh "$check" tree lacking-ci) ||
  { printf '%s\n' "$out"; fail "a tarball without .ci/ and .gitignore refused"; }
cd / && rm -rf "$work"
echo "refuses a tarball lacking a tracked file, takes one lacking .ci/ and .gitignore"
