#!/bin/sh
# Builds the Debian packages from debian/ as Debian builds them, with
# dpkg-buildpackage, in a copy of the source tree (dpkg-buildpackage writes
# into the folder above the sources): the source package and the binary
# package for the build machine, or for another architecture the binary
# package alone, cross-built.  The suites are not run (nocheck): the build
# that calls this runs them.
#   debian_package.sh SOURCE_DIR OUT_DIR [ARCHITECTURE [EXCLUDED_FOLDER]]
# OUT_DIR then holds the .deb, the .changes and the .buildinfo, and for the
# build machine the .dsc and the source tarball.
set -u
[ $# -ge 2 ] || { echo "usage: debian_package.sh SOURCE_DIR OUT_DIR [ARCHITECTURE [EXCLUDED_FOLDER]]"; exit 2; }
source=$(realpath "$1") out=$(realpath -m "$2") architecture=${3:-} excluded=${4:-}
fail() { echo "FAIL: $*"; exit 1; }

rm -rf "$out" && mkdir -p "$out/work/stakecalc" || fail "cannot make $out"
# The sources without the build folders and the repository.
set -- --exclude=./.git --exclude=./build --exclude='./obj-*'
[ -z "$excluded" ] || set -- "$@" --exclude="./$excluded"
tar -C "$source" "$@" -cf - . | tar -C "$out/work/stakecalc" -xf - || fail "cannot copy the sources"

jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
host=$(dpkg --print-architecture)
cd "$out/work/stakecalc" || exit 1
if [ -z "$architecture" ] || [ "$architecture" = "$host" ]; then
  DEB_BUILD_OPTIONS="nocheck parallel=$jobs" dpkg-buildpackage -us -uc -Pnocheck >"$out/build.log" 2>&1
else
  # CC names the cross compiler, which dpkg-architecture expects of a cross
  # build (it warns otherwise); the build takes it from the toolchain file.
  triplet=$(dpkg-architecture -a"$architecture" -qDEB_HOST_GNU_TYPE 2>/dev/null) ||
    fail "dpkg-architecture knows no $architecture"
  CC=$triplet-gcc DEB_BUILD_OPTIONS="nocheck parallel=$jobs" dpkg-buildpackage -a "$architecture" \
    -Pcross,nocheck -us -uc -b >"$out/build.log" 2>&1
fi || { cat "$out/build.log"; fail "dpkg-buildpackage failed"; }
cd "$out" && mv work/stakecalc_* work/stakecalc-dbgsym_* . && rm -rf work || fail "cannot collect the packages"
