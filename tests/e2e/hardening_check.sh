#!/bin/sh
# Reads the shipped executable's ELF headers: position-independent, full
# RELRO (the relocated data made read-only after start-up, every symbol
# bound at once), a stack that is not executable, and the stack protector's
# canary in the program's own code.
# Usage: hardening_check.sh READELF OBJDUMP EXECUTABLE
readelf=$1 objdump=$2 program=$3
status=0
fail() { echo "not hardened: $1"; status=1; }

"$readelf" -hW "$program" | grep -q 'Type: *DYN' || fail "not position-independent (ELF type)"
dynamic=$("$readelf" -dW "$program")
echo "$dynamic" | grep -q 'FLAGS_1.*PIE' || fail "no PIE flag"
echo "$dynamic" | grep -Eq 'BIND_NOW|FLAGS_1.*NOW' || fail "symbols not bound at start-up (partial RELRO)"
segments=$("$readelf" -lW "$program")
echo "$segments" | grep -q 'GNU_RELRO' || fail "no RELRO segment"
echo "$segments" | grep -Eq 'GNU_STACK( +0x[0-9a-f]+){5} RW ' || fail "executable or missing stack segment"
# FormatReal keeps its work text on the stack: the strong protector puts a
# canary there, read from %fs:0x28 on x86-64.
"$objdump" -d --no-show-raw-insn "$program" | awk '/<_Z10FormatReal.*>:$/,/^$/' | grep -q '%fs:0x28' ||
  fail "no stack protector canary in FormatReal"
[ $status -eq 0 ] && echo "position-independent, full RELRO, non-executable stack, stack protector"
exit $status
