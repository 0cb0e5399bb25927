#!/bin/sh
# Checks that the Debian package of a cross build tree (dpkg-buildpackage
# -a ARCHITECTURE) names the processor it was built for, and that its
# program, under qemu, writes what that build's program writes, a report
# included.
#   debian_architecture_test.sh BUILD_DIR WORK_DIR ARCHITECTURE QEMU
set -u
[ $# -eq 4 ] || { echo "usage: debian_architecture_test.sh BUILD_DIR WORK_DIR ARCHITECTURE QEMU"; exit 2; }
build=$1
work=$2
architecture=$3
qemu=$4

fail() { echo "FAIL: $*"; exit 1; }
command -v dpkg-deb >/dev/null 2>&1 || { echo "SKIP: dpkg-deb is missing"; exit 77; }

rm -rf "$work" && mkdir -p "$work" || fail "cannot make $work"
set -- "$build"/packages/stakecalc_*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "expected one stakecalc .deb in $build/packages, found: $*"
deb=$1
case $deb in *_"$architecture".deb) ;; *) fail "$deb is not named for $architecture" ;; esac
field=$(dpkg-deb -f "$deb" Architecture)
[ "$field" = "$architecture" ] || fail "Architecture: $field, not $architecture"
dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb cannot unpack $deb"
# The packaged program is built with Debian's flags, the build's with its
# own: the same bytes out, the report's addresses aside.
for input in '2\n10\n20\n1.5\n\n' '1\n10\n1\n\n' '2\n10,5\n' '1\n1e400\n'; do
  printf "$input" | "$qemu" "$work/root/usr/bin/stakecalc" >"$work/packaged" 2>&1
  packaged=$?
  printf "$input" | "$qemu" "$build/stakecalc" >"$work/built" 2>&1
  built=$?
  [ $packaged -eq $built ] || fail "on $input the packaged program ends with $packaged, the build's with $built"
  for f in packaged built; do sed 's/0x[0-9A-F]\{8\}/0x________/g' "$work/$f" >"$work/$f.text"; done
  cmp -s "$work/packaged.text" "$work/built.text" || {
    diff "$work/built.text" "$work/packaged.text"; fail "on $input the packaged program writes otherwise"; }
done
rm -rf "$work"
echo "$deb: Architecture $architecture; its program writes what the build's does"
