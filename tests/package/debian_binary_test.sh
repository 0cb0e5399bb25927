#!/bin/sh
# Reads the Debian package that cmake/debian_package.sh built into a
# folder, for any architecture, without installing it: its build log holds
# no warning, its Built-Using names the glibc the program was linked with
# (the release that COMPILER's libc.a says it is, in its own bytes), and
# its program is hardened as tests/e2e/hardening_check.sh reads it.
#   debian_binary_test.sh PACKAGE_DIR WORK_DIR COMPILER READELF OBJDUMP static-pie|static
set -u
[ $# -eq 6 ] ||
  { echo "usage: debian_binary_test.sh PACKAGE_DIR WORK_DIR COMPILER READELF OBJDUMP static-pie|static"; exit 2; }
packages=$1 work=$2 compiler=$3 readelf=$4 objdump=$5 link=$6
fail() { echo "FAIL: $*"; exit 1; }
command -v dpkg-deb >/dev/null 2>&1 || { echo "SKIP: dpkg-deb is missing"; exit 77; }

set -- "$packages"/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "expected one .deb in $packages, found: $*"
deb=$1

# A quiet build: no tool warns (dpkg-shlibdeps of the static program, dh of
# a nocheck profile without the option, dpkg-architecture of a cross build
# without CC, CMake of variables it was given), and CMake, configured once,
# is not run again inside the build.
warnings=$(grep -in -e 'warning' -e 'GLOB mismatch' -e 'Re-running CMake' -e '--regenerate-during-build' \
  "$packages/build.log")
[ -z "$warnings" ] || fail "the build log of $deb has warnings:
$warnings"

# The C library's release as it names itself in the banner of its libc.a.
libc=$("$compiler" -print-file-name=libc.a)
release=$(grep -ao 'GNU C Library (Debian GLIBC [^)]*)' "$libc" | sed -n '1s/.*GLIBC \(.*\))$/\1/p')
[ -n "$release" ] || fail "no Debian GLIBC release in $libc"
built_using=$(dpkg-deb -f "$deb" Built-Using)
[ "$built_using" = "glibc (= $release)" ] ||
  fail "Built-Using: '$built_using', not 'glibc (= $release)' ($libc)"

rm -rf "$work" && mkdir -p "$work" || fail "cannot make $work"
dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb cannot unpack $deb"
sh "$(dirname "$0")/../e2e/hardening_check.sh" "$readelf" "$objdump" "$link" "$work/root/usr/bin/stakecalc" ||
  fail "the program of $deb is not hardened"
rm -rf "$work"
echo "$deb: a quiet build log; Built-Using: $built_using; hardened"
