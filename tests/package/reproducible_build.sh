#!/bin/sh
# Builds the program and its package twice, from two source folders into
# two build folders, a few seconds apart, and compares the outputs byte for
# byte.  native: the Debian packages, by dpkg-buildpackage, which takes the
# time stamp from debian/changelog, the second from the first's source
# package as a build machine has it (dpkg-source -x of its .dsc), so that
# the .dsc builds the tree's very packages; windows: a release build and its
# zip, the first taking its time stamp from the commit, the second from
# SOURCE_DATE_EPOCH set to the commit's date.  The second build is made in
# a copy of the sources that is no git checkout.
#   reproducible_build.sh CMAKE SOURCE WORK native|windows
# Exits 77 (a skip) where the sources are no git checkout.
set -u
cmake=$1 source=$2 work=$3 kind=$4

fail() { echo "FAIL: $*"; exit 1; }
case $kind in
  native) outputs= ;;
  windows) outputs=stakecalc.exe ;;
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
  if [ "$kind" = native ]; then
    sh "$source/cmake/debian_package.sh" "$1" "$2/packages" >"$2.log" 2>&1
  else
    "$cmake" -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTAKECALC_TESTS=OFF \
        --toolchain="$source/cmake/toolchain-i686-w64-mingw32.cmake" >"$2.log" 2>&1 &&
      "$cmake" --build "$2" --parallel 2 --target all stakecalc_package >>"$2.log" 2>&1
  fi || { cat "$2.log"; fail "the build in $2 failed"; }
}
if [ "$kind" = native ]; then
  # Both from copies of the tracked files, so that the source packages hold
  # the same files whatever else lies in the working tree.
  mkdir -p "$work/first" "$work/second-build" "$work/sources" &&
    (cd "$source" && xargs -0 cp --parents -t "$work/sources" <"$work/files") ||
    fail "cannot copy the sources"
  (unset SOURCE_DATE_EPOCH; build "$work/sources" "$work/first")
  sleep 2
  set -- "$work"/first/packages/stakecalc_*.dsc
  rm -rf "$copy" && dpkg-source -x "$1" "$copy" >"$work/unpacked.log" 2>&1 ||
    { cat "$work/unpacked.log"; fail "dpkg-source cannot unpack $1"; }
  (unset SOURCE_DATE_EPOCH; build "$copy" "$work/second-build")
else
  (unset SOURCE_DATE_EPOCH; build "$source" "$work/first")
  sleep 2
  SOURCE_DATE_EPOCH=$epoch build "$copy" "$work/second-build"
fi

# The program, and the packages (whatever their names: the .debs or the
# .zip in packages/), the source package too.
packages=$(cd "$work/first" && echo packages/*.deb packages/*.zip packages/*.dsc packages/*.tar.*)
packages=$(for p in $packages; do [ -e "$work/first/$p" ] && echo "$p"; done)
[ -n "$packages" ] || fail "no package in $work/first/packages"
for output in $outputs $packages; do
  cmp "$work/first/$output" "$work/second-build/$output" ||
    fail "$output differs between the two builds"
  echo "$output: the same bytes from both builds"
done
rm -rf "$work"
