#!/bin/sh
# Builds the release program and its package twice, from two source
# folders into two build folders, a few seconds apart, and compares the
# outputs byte for byte.  The first build takes its time stamp from the
# commit, the second from SOURCE_DATE_EPOCH set to the commit's date, in a
# copy of the sources that is no git checkout.
#   reproducible_build.sh CMAKE SOURCE WORK native|windows DEBIAN_ARCHITECTURE
# (the native package's, from cmake/processor.cmake).
# Exits 77 (a skip) where the sources are no git checkout.
set -u
cmake=$1 source=$2 work=$3 kind=$4 architecture=$5

fail() { echo "FAIL: $*"; exit 1; }
case $kind in
  native) outputs="stakecalc stakecalc_0.1.0_${architecture}.deb" toolchain= ;;
  windows) outputs="stakecalc.exe stakecalc-0.1.0-win32.zip"
           toolchain=--toolchain=$source/cmake/toolchain-i686-w64-mingw32.cmake ;;
  *) fail "unknown kind $kind" ;;
esac

rm -rf "$work" && mkdir -p "$work/copy/of/the" || exit 1
# The sources as they are, uncommitted changes included.
copy=$work/copy/of/the/sources
git -C "$source" ls-files -z >"$work/files" 2>/dev/null ||
  { echo "SKIP: $source is no git checkout"; exit 77; }
mkdir "$copy" && (cd "$source" && xargs -0 cp --parents -t "$copy" <"$work/files") ||
  fail "cannot copy the sources"
epoch=$(git -C "$source" log -1 --format=%ct) || exit 1

build() {  # SOURCE BUILD_FOLDER
  # shellcheck disable=SC2086  # no toolchain for the native build
  "$cmake" -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTAKECALC_TESTS=OFF \
      $toolchain >"$2.log" 2>&1 &&
    "$cmake" --build "$2" --parallel 2 >>"$2.log" 2>&1 &&
    (cd "$2" && cpack) >>"$2.log" 2>&1 ||
    { cat "$2.log"; fail "the build in $2 failed"; }
}
(unset SOURCE_DATE_EPOCH; build "$source" "$work/first")
sleep 2
SOURCE_DATE_EPOCH=$epoch build "$copy" "$work/second-build"

for output in $outputs; do
  cmp "$work/first/$output" "$work/second-build/$output" ||
    fail "$output differs between the two builds"
  echo "$output: the same bytes from both builds"
done
rm -rf "$work"
