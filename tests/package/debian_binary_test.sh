#!/bin/sh
# Reads the Debian package that cmake/debian_package.sh built into a
# folder, for any architecture, without installing it: its build log holds
# no warning, its Built-Using names the glibc the program was linked with
# (the release that COMPILER's libc.a says it is, in its own bytes), its
# program is stripped, with its debug file in stakecalc-dbgsym under its
# build ID, and is hardened as tests/e2e/hardening_check.sh reads it.
#   debian_binary_test.sh PACKAGE_DIR WORK_DIR COMPILER READELF OBJDUMP static-pie|static
set -u
[ $# -eq 6 ] ||
  { echo "usage: debian_binary_test.sh PACKAGE_DIR WORK_DIR COMPILER READELF OBJDUMP static-pie|static"; exit 2; }
packages=$1 work=$2 compiler=$3 readelf=$4 objdump=$5 link=$6
fail() { echo "FAIL: $*"; exit 1; }
command -v dpkg-deb >/dev/null 2>&1 || { echo "SKIP: dpkg-deb is missing"; exit 77; }

set -- "$packages"/stakecalc_*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "expected one stakecalc .deb in $packages, found: $*"
deb=$1
set -- "$packages"/stakecalc-dbgsym_*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "expected one stakecalc-dbgsym .deb in $packages, found: $*"
dbgsym=$1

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
dpkg-deb -x "$dbgsym" "$work/debug" || fail "dpkg-deb cannot unpack $dbgsym"
program=$work/root/usr/bin/stakecalc
sections=$("$readelf" -SW "$program") || fail "$readelf cannot read $program"
if echo "$sections" | grep -Eq ' \.(symtab|debug_[a-z]+) '; then
  fail "the program of $deb is not stripped: $(echo "$sections" | grep -Eo ' \.(symtab|debug_[a-z]+) ' | tr -d '\n')"
fi
id=$("$readelf" -nW "$program" | sed -n 's/.*Build ID: *\([0-9a-f]*\)$/\1/p')
[ -n "$id" ] || fail "the program of $deb has no build ID"
debug=$(sh "$(dirname "$0")/debug_file.sh" "$work/debug" "$id") || fail "$debug"

# Its names and compile units are in the debug file, its code in the
# program: put back into a copy of the debug file, which objdump then reads
# by name.  (Tools of any processor: the cross objcopy beside OBJDUMP.)
objcopy=$(echo "$objdump" | sed 's/objdump$/objcopy/')
"$objcopy" --dump-section .text="$work/text" "$program" &&
  "$objcopy" --set-section-flags .text=alloc,load,readonly,code,contents --update-section .text="$work/text" \
    "$debug" "$work/named" || fail "$objcopy cannot put the program's code into a copy of $debug"
sh "$(dirname "$0")/../e2e/hardening_check.sh" "$readelf" "$objdump" "$link" "$program" "$work/named" ||
  fail "the program of $deb is not hardened"
rm -rf "$work"
echo "$deb: a quiet build log; Built-Using: $built_using; stripped, its debug file by build ID in" \
  "$(basename "$dbgsym"); hardened"
