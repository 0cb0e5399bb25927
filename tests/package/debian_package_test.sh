#!/bin/sh
# Installs the Debian package of a build tree into this system with dpkg,
# runs the installed program, and removes the package again.
#   debian_package_test.sh PACKAGE_DIR WORK_DIR
# Exits 77 (a skip) when it cannot touch the system's packages: not root, no
# dpkg, or a stakecalc already there, which it leaves alone.
set -u
[ $# -eq 2 ] || { echo "usage: debian_package_test.sh PACKAGE_DIR WORK_DIR"; exit 2; }
packages=$1
work=$2
package=stakecalc

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }

[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
for tool in dpkg dpkg-deb dpkg-query; do
  command -v $tool >/dev/null 2>&1 || skip "$tool is missing"
done
state() { dpkg-query -W -f='${db:Status-Status}' $package 2>/dev/null; }
case $(state) in
  "" | not-installed) ;;
  *) skip "a $package package is already on this system ($(state)); not touching it" ;;
esac
for path in /usr/bin/$package /usr/share/man/man1/$package.1.gz /usr/share/man/fr/man1/$package.1.gz; do
  [ ! -e $path ] || skip "$path already exists; not overwriting it"
done

rm -rf "$work" && mkdir -p "$work" || fail "cannot make $work"
set -- "$packages"/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "expected one .deb in $packages, found: $*"
deb=$1

[ "$(dpkg-deb -f "$deb" Package)" = $package ] || fail "the package is not named $package"
dpkg-deb -c "$deb" >"$work/contents" || fail "dpkg-deb cannot read $deb"
for path in ./usr/bin/$package ./usr/share/man/man1/$package.1.gz ./usr/share/man/fr/man1/$package.1.gz \
            ./usr/share/doc/$package/copyright ./usr/share/doc/$package/changelog.gz; do
  grep -q " $path\$" "$work/contents" || { cat "$work/contents"; fail "$path is not in the package"; }
done

# From here on the system holds the package until it is removed; on any way
# out, take it away again.
trap 'if [ -n "$(state | grep -v not-installed)" ]; then dpkg --purge $package >/dev/null 2>&1; fi' EXIT
dpkg -i "$deb" || fail "dpkg -i failed"
[ "$(state)" = installed ] || fail "dpkg shows the package as '$(state)' after installing it"
dpkg -L $package >"$work/files" || fail "dpkg -L failed"
program=$(grep "/bin/$package\$" "$work/files")
[ -x "$program" ] || fail "no installed program among: $(cat "$work/files")"

cr=$(printf '\r')

# The typical run: two lost bets of 10 and 20, odds of 1.5.
printf '2\n10\n20\n1.5\n\n' | "$program" >"$work/typical.out"
status=$?
[ $status -eq 0 ] || { cat "$work/typical.out"; fail "the typical run ended with $status, not 0"; }
grep -qx "60.00$cr" "$work/typical.out" || { cat "$work/typical.out"; fail "no 60.00 line"; }
[ "$(wc -l <"$work/typical.out")" -eq 10 ] || { cat "$work/typical.out"; fail "not 10 lines"; }
echo "$program: typical run gives 60.00, exit status 0"

# A stop: a comma in the first stake.  The report comes on standard output.
printf '2\n10,5\n' | "$program" >"$work/stop.out"
status=$?
[ $status -eq 106 ] || { cat "$work/stop.out"; fail "the stop ended with $status, not 106"; }
grep -q "^Runtime error 106 at 0x[0-9A-F]\{8\}$cr\$" "$work/stop.out" ||
  { cat "$work/stop.out"; fail "no report line"; }
echo "$program: a comma in a stake stops with run-time error 106"

if command -v man >/dev/null 2>&1; then
  manual=$(man -w $package 2>/dev/null)
  grep -qx "$manual" "$work/files" || fail "man finds '$manual', not the installed manual page"
  echo "man finds $manual"
  manual=$(man -L fr -w $package 2>/dev/null)
  case $manual in */man/fr/man1/*) ;; *) fail "man -L fr finds '$manual', not the French page" ;; esac
  grep -qx "$manual" "$work/files" || fail "man -L fr finds '$manual', not the installed French page"
  MANWIDTH=80 man -L fr $package 2>/dev/null | grep -q "SI LE PROGRAMME S'ARRÊTE" ||
    fail "man -L fr does not show the French page's section for the bettor"
  echo "man -L fr finds $manual"
fi

dpkg -r $package || fail "dpkg -r failed"
case $(state) in
  "" | not-installed) ;;
  *) fail "dpkg shows the package as '$(state)' after removing it" ;;
esac
left=
while read -r path; do
  [ -d "$path" ] || [ ! -e "$path" ] || left="$left $path"
done <"$work/files"
[ -z "$left" ] || fail "files left after removal:$left"
trap - EXIT
rm -rf "$work"
echo "removed: no file of the package is left"
