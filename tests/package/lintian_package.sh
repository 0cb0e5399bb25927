#!/bin/sh
# Builds the Debian package of a build tree and runs lintian on it: an
# error or a warning fails (the overrides in the package say why each
# tag they silence is right for it).
#   lintian_package.sh LINTIAN CPACK BUILD_DIR WORK_DIR
set -u
lintian=$1 cpack=$2 build=$3 work=$4

rm -rf "$work" && mkdir -p "$work" || exit 1
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; echo "FAIL: cpack could not build the package"; exit 1; }
set -- "$work"/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || { echo "FAIL: expected one .deb in $work, found: $*"; exit 1; }

# Every tag is shown, down to the pedantic ones, and only errors and
# warnings fail; an overridden tag counts for neither.  (As root lintian
# says on standard error that it would rather not be: no finding.)
"$lintian" --display-info --display-experimental --pedantic --tag-display-limit 0 \
  --fail-on error,warning "$1"
status=$?
[ $status -eq 0 ] || { echo "FAIL: lintian finds errors or warnings in $1"; exit 1; }
rm -rf "$work"
echo "lintian: no error, no warning in $(basename "$1")"
