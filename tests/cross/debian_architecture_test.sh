#!/bin/sh
# Checks that the Debian package of a cross build tree names the processor
# it was built for and holds that build's program.
#   debian_architecture_test.sh BUILD_DIR WORK_DIR ARCHITECTURE
set -u
[ $# -eq 3 ] || { echo "usage: debian_architecture_test.sh BUILD_DIR WORK_DIR ARCHITECTURE"; exit 2; }
build=$1
work=$2
architecture=$3

fail() { echo "FAIL: $*"; exit 1; }
command -v dpkg-deb >/dev/null 2>&1 || { echo "SKIP: dpkg-deb is missing"; exit 77; }

rm -rf "$work" && mkdir -p "$work" || fail "cannot make $work"
set -- "$build"/packages/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "expected one .deb in $build/packages, found: $*"
deb=$1
case $deb in *_"$architecture".deb) ;; *) fail "$deb is not named for $architecture" ;; esac
field=$(dpkg-deb -f "$deb" Architecture)
[ "$field" = "$architecture" ] || fail "Architecture: $field, not $architecture"
dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb cannot unpack $deb"
cmp -s "$work/root/usr/bin/stakecalc" "$build/stakecalc" || fail "the packaged program is not the build's"
rm -rf "$work"
echo "$deb: Architecture $architecture, the build's program"
