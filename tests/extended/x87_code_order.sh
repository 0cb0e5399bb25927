#!/bin/sh
# The x87 patterns of x87_code_patterns.cpp as the compiler made them, read
# back from the objects (one per optimisation level): the earlier store to
# the target before the rounding store (fstpl), the multiplication before
# the wait that guards it.
# Usage: x87_code_order.sh OBJECT...
set -eu
status=0
for object in "$@"; do
  # Fields: address, bytes, instruction.  objdump shows a wait (9b) that
  # precedes an x87 instruction as part of it, so the wait is found by its
  # byte.
  objdump -d "$object" | awk -F '\t' -v object="$(basename "$(dirname "$object")")" '
    /^[0-9a-f]+ <.*>:$/ { split($0, head, " "); name = substr(head[2], 2, length(head[2]) - 3); line = 0; next }
    { ++line }
    name == "KeepsEarlierStore" {
      if ($3 ~ /^fstpl /) {
        n = split($3, operands, " ")
        target = operands[n]
        stored = 0
        for (i = 1; i < line; ++i) if (store[i] == target) stored = 1
        if (!stored) { printf "%s: no store to %s before the fstpl\n", object, target; bad = 1 }
        seenStore = 1
      } else if (match($3, /,\(%[a-z0-9]+\) *$/)) {
        store[line] = substr($3, RSTART + 1)
        sub(/ *$/, "", store[line])
      }
    }
    name == "WaitsAfterProduct" {
      if ($3 ~ /^fmul/) multiplied = 1
      if ($2 ~ /^9b/) {
        seenWait = 1
        if (!multiplied) { printf "%s: the wait comes before the multiplication\n", object; bad = 1 }
      }
    }
    END {
      if (!seenStore || !seenWait) { printf "%s: a pattern is missing\n", object; bad = 1 }
      exit bad
    }' || status=1
done
[ "$status" = 0 ] && echo "$# objects in order"
exit "$status"
