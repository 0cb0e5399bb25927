#!/bin/sh
# Installs the Debian package of a build tree into this system with dpkg,
# with its debug package, runs the installed program, names a report's
# address with the manual's addr2line command, and removes both packages.
#   debian_package_test.sh PACKAGE_DIR WORK_DIR
# Exits 77 (a skip) when it cannot touch the system's packages: not root, no
# dpkg, or a stakecalc already there, which it leaves alone.
set -u
[ $# -eq 2 ] || { echo "usage: debian_package_test.sh PACKAGE_DIR WORK_DIR"; exit 2; }
packages=$1
work=$2
package=stakecalc debug_package=stakecalc-dbgsym

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }

[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
for tool in dpkg dpkg-deb dpkg-query; do
  command -v $tool >/dev/null 2>&1 || skip "$tool is missing"
done
state() { dpkg-query -W -f='${db:Status-Status}' "${1:-$package}" 2>/dev/null; }
for name in $package $debug_package; do
  case $(state $name) in
    "" | not-installed) ;;
    *) skip "a $name package is already on this system ($(state $name)); not touching it" ;;
  esac
done
for path in /usr/bin/$package /usr/share/man/man1/$package.1.gz /usr/share/man/fr/man1/$package.1.gz; do
  [ ! -e $path ] || skip "$path already exists; not overwriting it"
done

rm -rf "$work" && mkdir -p "$work" || fail "cannot make $work"
set -- "$packages"/${package}_*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "expected one $package .deb in $packages, found: $*"
deb=$1
set -- "$packages"/${debug_package}_*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "expected one $debug_package .deb in $packages, found: $*"
debug_deb=$1

[ "$(dpkg-deb -f "$deb" Package)" = $package ] || fail "the package is not named $package"
dpkg-deb -c "$deb" >"$work/contents" || fail "dpkg-deb cannot read $deb"
for path in ./usr/bin/$package ./usr/share/man/man1/$package.1.gz ./usr/share/man/fr/man1/$package.1.gz \
            ./usr/share/doc/$package/copyright ./usr/share/doc/$package/changelog.gz; do
  grep -q " $path\$" "$work/contents" || { cat "$work/contents"; fail "$path is not in the package"; }
done

# From here on the system holds the package until it is removed; on any way
# out, take it away again.
trap 'for name in $debug_package $package; do
        if [ -n "$(state $name | grep -v not-installed)" ]; then dpkg --purge $name >/dev/null 2>&1; fi
      done' EXIT
dpkg -i "$deb" "$debug_deb" || fail "dpkg -i failed"
for name in $package $debug_package; do
  [ "$(state $name)" = installed ] || fail "dpkg shows $name as '$(state $name)' after installing it"
done
{ dpkg -L $package && dpkg -L $debug_package; } >"$work/files" || fail "dpkg -L failed"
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

# A stake too large for a double: the report's first address, named by the
# manual's command on the installed program, which finds the debug file of
# the debug package by the program's build ID.
printf '1\n1e400\n' | "$program" >"$work/overflow.out"
address=$(sed -n "s/^Runtime error 205 at \(0x[0-9A-F]\{8\}\)$cr\$/\1/p" "$work/overflow.out")
[ -n "$address" ] || { cat "$work/overflow.out"; fail "no report line of error 205"; }
if command -v addr2line >/dev/null 2>&1; then
  addr2line -f -i -C -e "$program" "$address" >"$work/named"
  grep -qx 'StakeDialogue()' "$work/named" && grep -q 'app/stake_dialogue\.h:[0-9]' "$work/named" ||
    { cat "$work/named"; fail "addr2line -f -i -C -e $program $address does not name StakeDialogue() and its line"; }
  echo "$program: addr2line names $address of a 205 StakeDialogue(), with its line, from $debug_package"
fi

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

dpkg -r $debug_package $package || fail "dpkg -r failed"
for name in $package $debug_package; do
  case $(state $name) in
    "" | not-installed) ;;
    *) fail "dpkg shows $name as '$(state $name)' after removing it" ;;
  esac
done
left=
while read -r path; do
  [ -d "$path" ] || [ ! -e "$path" ] || left="$left $path"
done <"$work/files"
[ -z "$left" ] || fail "files left after removal:$left"
trap - EXIT
rm -rf "$work"
echo "removed: no file of either package is left"
