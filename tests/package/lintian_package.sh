#!/bin/sh
# Runs lintian on the Debian packages of a build tree, through their
# .changes: the source package, its tarball and the binary package (a cross
# build's: the binary package alone).  An
# error or a warning fails (debian/rules' override_dh_lintian says why the
# one tag it silences is right for the package).
#   lintian_package.sh LINTIAN PACKAGE_DIR
set -u
[ $# -eq 2 ] || { echo "usage: lintian_package.sh LINTIAN PACKAGE_DIR"; exit 2; }
lintian=$1 packages=$2

set -- "$packages"/*.changes
[ $# -eq 1 ] && [ -f "$1" ] || { echo "FAIL: expected one .changes in $packages, found: $*"; exit 1; }

# Every tag is shown, down to the pedantic ones, and only errors and
# warnings fail; an overridden tag counts for neither.  (As root lintian
# says on standard error that it would rather not be: no finding.)
"$lintian" --display-info --display-experimental --pedantic --tag-display-limit 0 \
  --fail-on error,warning "$1"
status=$?
[ $status -eq 0 ] || { echo "FAIL: lintian finds errors or warnings in $1"; exit 1; }
echo "lintian: no error, no warning in $(basename "$1")"
