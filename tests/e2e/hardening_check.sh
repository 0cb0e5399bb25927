#!/bin/sh
# Reads a shipped executable's ELF headers, symbols and compile units, for
# any processor of cmake/processor.cmake: linked statically (no program
# interpreter, no shared library needed), position-independent where its
# row links a static PIE, full RELRO (the relocated data made read-only
# after start-up, nothing bound later), a stack that is not executable, and
# the stack protector in the program's own code.  hardening-check reads a
# static PIE as a shared library and looks for the protector among the
# symbols a program imports, so it cannot say this of it.  A stripped
# program (a Debian package's) is read with NAMED, a file that holds its
# symbols, compile units and code (its debug file with its code put back).
# Usage: hardening_check.sh READELF OBJDUMP static-pie|static EXECUTABLE [NAMED]
readelf=$1 objdump=$2 link=$3 program=$4 named=${5:-$4}
status=0
fail() { echo "not hardened: $1"; status=1; }

header=$("$readelf" -hW "$program") || { echo "FAIL: $readelf cannot read $program"; exit 1; }
segments=$("$readelf" -lW "$program")
dynamic=$("$readelf" -dW "$program")
echo "$segments" | grep -q ' INTERP ' && fail "a program interpreter: not linked statically"
echo "$dynamic" | grep -q '(NEEDED)' && fail "needs shared libraries: $(echo "$dynamic" | grep '(NEEDED)')"
case $link in
  static-pie)
    echo "$header" | grep -q 'Type: *DYN' || fail "not position-independent (ELF type)"
    echo "$dynamic" | grep -q 'FLAGS_1.*PIE' || fail "no PIE flag"
    echo "$dynamic" | grep -Eq 'BIND_NOW|FLAGS_1.*NOW' || fail "symbols not bound at start-up (partial RELRO)" ;;
  static)
    # No dynamic section: nothing is bound after start-up.
    echo "$header" | grep -q 'Type: *EXEC' || fail "not a static executable (ELF type)"
    echo "$dynamic" | grep -q 'no dynamic section' || fail "a dynamic section in a static executable" ;;
  *) echo "FAIL: unknown link $link"; exit 1 ;;
esac
echo "$segments" | grep -q 'GNU_RELRO' || fail "no RELRO segment"
echo "$segments" | grep -Eq 'GNU_STACK( +0x[0-9a-f]+){5} RW ' || fail "executable or missing stack segment"

# The protector: every compile unit of the program's own sources built with
# it (the options GCC records in the debug information), the failure routine
# linked in, and FormatReal, which keeps its work text on the stack, calling
# it -- by name, or on MIPS through the slot of the static GOT that holds its
# address (readelf -A), loaded relative to gp.  A routine's code may be named
# with a leading dot (ELFv1's tools: ".__stack_chk_fail_local", where its
# descriptor is "__stack_chk_fail_local").
units=$("$readelf" --debug-dump=info "$named" 2>/dev/null | grep 'DW_AT_producer.*: GNU C')
[ -n "$units" ] || fail "no compile units to read (built without debug information)"
unprotected=$(echo "$units" | awk '{ last = ""
  for (i = 1; i <= NF; i++) if ($i ~ /^-f(no-)?stack-protector/) last = $i
  if (last != "-fstack-protector-strong" && last != "-fstack-protector-all") n++ } END { print n + 0 }')
[ "$unprotected" -eq 0 ] || fail "$unprotected compile units built without -fstack-protector-strong"
address=$("$readelf" -sW "$named" | awk '$4 == "FUNC" && $(NF - 1) != "UND" && ($NF == "__stack_chk_fail" || $NF == ".__stack_chk_fail") { print $2; exit }')
[ -n "$address" ] || fail "__stack_chk_fail is not linked in"
format_real=$("$objdump" -d --no-show-raw-insn "$named" | awk '/<\.?_Z10FormatReal.*>:$/,/^$/')
slot=$("$readelf" -A "$program" 2>/dev/null | awk -v a="$address" '$2 ~ /\(gp\)$/ && $3 == a { print $2; exit }')
if ! echo "$format_real" | grep -q '<\.\?__stack_chk_fail\(_local\)\?\(+0x[0-9a-f]*\)\?>' &&
   ! { [ -n "$slot" ] && echo "$format_real" | grep -q "ld[[:space:]]t9,$slot"; }; then
  fail "FormatReal does not call __stack_chk_fail"
fi
[ $status -eq 0 ] &&
  echo "$link, full RELRO, non-executable stack, stack protector in $(echo "$units" | grep -c .) compile units"
exit $status
