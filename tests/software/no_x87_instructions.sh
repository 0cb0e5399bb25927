#!/bin/sh
# The program's own routines hold no x87 instruction: every function that
# its object files define, disassembled from the linked executable (the C
# library's own routines may use the x87; they are not looked at).
# Usage: no_x87_instructions.sh EXECUTABLE OBJECT...
set -eu
executable=$1
shift
own=$(mktemp)
trap 'rm -f "$own"' EXIT
nm --defined-only "$@" | awk '$2 ~ /^[Tt]$/ { print $3 }' | sort -u >"$own"
test -s "$own" || { echo "no functions found in the objects"; exit 1; }
objdump -d --no-show-raw-insn "$executable" | awk -v list="$own" '
  BEGIN { while ((getline name < list) > 0) own[name] = 1 }
  /^[0-9a-f]+ <.*>:$/ { name = substr($2, 2, length($2) - 3); looked = looked + (name in own); inside = name in own; next }
  inside && /\t(f[a-z0-9]+|wait|fwait)( |$)/ { print name ": " $0; found = 1 }
  END { printf "%d of the program'"'"'s routines looked at\n", looked; exit found }'
