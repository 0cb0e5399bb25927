#!/bin/sh
# The Debian package is made again when any file the program is compiled
# from changes: every file of SOURCE_DIR that Ninja knows the program reads
# -- each source it compiles, and each header the compiler read for them
# (its recorded dependencies) -- is named in the package's depfile, which
# cmake/package_inputs.sh writes.  A copy of that depfile without console/'s
# lines, planted, must be refused, naming a file of console/.
#   package_inputs_test.sh NINJA BUILD_DIR SOURCE_DIR
set -u
ninja=$1 build=$2 source=$3
fail() { echo "FAIL: $*"; exit 1; }
depfile=$build/package-inputs.d
[ -f "$depfile" ] || fail "no $depfile: the package has not been made"

# The program's files in the tree (not in the build folder, which may lie
# inside it), one a line.
read=$("$ninja" -C "$build" -t inputs stakecalc) || fail "ninja cannot list the inputs of stakecalc"
objects=$(printf '%s\n' "$read" | grep '\.o$')
[ -n "$objects" ] || fail "ninja lists no object file among the inputs of stakecalc"
read=$({ printf '%s\n' "$read"; cd "$build" && printf '%s\n' "$objects" | xargs "$ninja" -t deps; } |
  sed 's/^ *//' | grep "^$source/" | grep -v "^$build/" | sort -u)
[ -n "$read" ] || fail "no file of $source among what stakecalc is built from"

unnamed() {  # DEPFILE: the program's files it does not name
  sed -n 's/^ *\(.*[^ \\]\) *\\\{0,1\}$/\1/p' "$1" | sed 's/\\ / /g' |
    awk 'NR == FNR { named[$0] = 1; next } !($0 in named)' - "$2"
}
printf '%s\n' "$read" >"$build/package-inputs-read"
missing=$(unnamed "$depfile" "$build/package-inputs-read")
[ -z "$missing" ] || fail "files the program is built from that the package's depfile does not name:
$missing"
echo "the package's depfile names the $(grep -c . "$build/package-inputs-read") files of the tree the program is built from"

grep -v "^ *$source/console[/ ]" "$depfile" >"$build/package-inputs-planted.d"
planted=$(unnamed "$build/package-inputs-planted.d" "$build/package-inputs-read")
printf '%s\n' "$planted" | grep -q "^$source/console/" ||
  fail "a depfile without console/ is not refused (unnamed: $planted)"
echo "refused: a depfile without console/ (unnamed: $(printf '%s\n' "$planted" | grep -c .) files)"
rm -f "$build/package-inputs-read" "$build/package-inputs-planted.d"
