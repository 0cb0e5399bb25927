#!/bin/sh
# Builds the release program and its package twice, from two source
# folders into two build folders, a few seconds apart, and compares the
# outputs byte for byte.  The first build takes its time stamp from the
# commit, the second from SOURCE_DATE_EPOCH set to the commit's date, in a
# copy of the sources that is no git checkout.
#   reproducible_build.sh CMAKE SOURCE WORK native|windows
# Exits 77 (a skip) where the sources are no git checkout.
set -u
cmake=$1 source=$2 work=$3 kind=$4

fail() { echo "FAIL: $*"; exit 1; }
case $kind in
  native) program=stakecalc toolchain= ;;
  windows) program=stakecalc.exe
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
    "$cmake" --build "$2" --parallel 2 --target all stakecalc_package >>"$2.log" 2>&1 ||
    { cat "$2.log"; fail "the build in $2 failed"; }
}
(unset SOURCE_DATE_EPOCH; build "$source" "$work/first")
sleep 2
SOURCE_DATE_EPOCH=$epoch build "$copy" "$work/second-build"

# The program, and the package (whatever its name: one file in packages/).
packages=$(cd "$work/first" && echo packages/*)
case $packages in *" "* | "packages/*") fail "not one package in $work/first/packages: $packages" ;; esac
for output in $program $packages; do
  cmp "$work/first/$output" "$work/second-build/$output" ||
    fail "$output differs between the two builds"
  echo "$output: the same bytes from both builds"
done
rm -rf "$work"
