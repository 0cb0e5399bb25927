#!/bin/sh
# A report of the stripped program that a Debian package holds, named
# through its debug package: the first address of a stop on a stake too
# large for a double (205), given to ADDR2LINE with the debug file that the
# -dbgsym package holds under the program's build ID, names the dialogue's
# step, StakeDialogue(), and its line in app/stake_dialogue.h, a line the
# source tree's file has.  The program runs under EMULATOR, where one is
# given.
#   debug_package_test.sh PACKAGE_DIR WORK_DIR SOURCE_DIR READELF ADDR2LINE [EMULATOR]
set -u
[ $# -ge 5 ] ||
  { echo "usage: debug_package_test.sh PACKAGE_DIR WORK_DIR SOURCE_DIR READELF ADDR2LINE [EMULATOR]"; exit 2; }
packages=$1 work=$2 source=$3 readelf=$4 addr2line=$5 emulator=${6:-}
fail() { echo "FAIL: $*"; exit 1; }
command -v dpkg-deb >/dev/null 2>&1 || { echo "SKIP: dpkg-deb is missing"; exit 77; }

rm -rf "$work" && mkdir -p "$work" || fail "cannot make $work"
for package in stakecalc stakecalc-dbgsym; do
  set -- "$packages/$package"_*.deb
  [ $# -eq 1 ] && [ -f "$1" ] || fail "expected one $package .deb in $packages, found: $*"
  dpkg-deb -x "$1" "$work/root" || fail "dpkg-deb cannot unpack $1"
done
program=$work/root/usr/bin/stakecalc
id=$("$readelf" -nW "$program" | sed -n 's/.*Build ID: *\([0-9a-f]*\)$/\1/p')
[ -n "$id" ] || fail "$program has no build ID"
debug=$(sh "$(dirname "$0")/debug_file.sh" "$work/root" "$id") || fail "$debug"

printf '1\n1e400\n' | $emulator "$program" >"$work/report"
status=$?
[ $status -eq 205 ] || { cat "$work/report"; fail "a stake of 1e400 ended with $status, not 205"; }
address=$(sed -n 's/^Runtime error 205 at \(0x[0-9A-F]\{8\}\).$/\1/p' "$work/report")
[ -n "$address" ] || { cat "$work/report"; fail "no report line of error 205"; }

# Each routine with its line, innermost first (-i): the dialogue's step is
# named, and the line after it names the header by its path in the tree,
# after whatever folder the build's file names start with.
"$addr2line" -f -i -C -e "$debug" "$address" >"$work/named" || fail "$addr2line cannot read $debug"
line=$(sed -n '/^StakeDialogue()$/{n;p;q;}' "$work/named")
number=$(echo "$line" | sed -n 's|^\(.*/\)\{0,1\}app/stake_dialogue\.h:\([0-9][0-9]*\)\( (discriminator [0-9]*)\)\{0,1\}$|\2|p')
[ -n "$number" ] ||
  { cat "$work/named"; fail "$address is not named StakeDialogue() at a line of app/stake_dialogue.h"; }
lines=$(wc -l <"$source/app/stake_dialogue.h")
[ "$number" -ge 1 ] && [ "$number" -le "$lines" ] ||
  { cat "$work/named"; fail "line $number is not one of app/stake_dialogue.h's $lines lines"; }
rm -rf "$work"
echo "$address, the first address of a 205, through $(basename "$debug"): StakeDialogue() at $line"
