#!/bin/sh
# The processor table of cmake/processor.cmake, for what reads it where
# CMake has not run (.ci/run's package list, before CMake is installed):
# one line a row, with the named columns in the order given, blanks
# between, "-" for none as the table writes it.
#   processor_table.sh COLUMN...
# A column the table does not have is an error (status 2).
[ $# -ge 1 ] || { echo "usage: processor_table.sh COLUMN..." >&2; exit 2; }
awk -v wanted="$*" '
  /^set\(STAKECALC_PROCESSOR_COLUMNS / {
    sub(/^set\(STAKECALC_PROCESSOR_COLUMNS /, ""); sub(/\).*$/, "")
    columns = split($0, names, " ")
    for (i = 1; i <= columns; i++) column[names[i]] = i
    n = split(wanted, asked, " ")
    for (i = 1; i <= n; i++)
      if (!(asked[i] in column)) { print "the processor table has no column " asked[i] > "/dev/stderr"; failed = 1; exit 2 }
    next
  }
  /^set\(STAKECALC_PROCESSOR_TABLE$/ { rows = 1; next }
  rows && /^\)/ { rows = 0; next }
  rows && /^ *"/ {
    row = $0; sub(/^ *"/, "", row); sub(/".*$/, "", row)
    split(row, cells, " ")
    line = ""
    for (i = 1; i <= n; i++) line = line (i > 1 ? " " : "") cells[column[asked[i]]]
    print line; found++
  }
  END { if (!failed && !found) { print "no rows read from the processor table" > "/dev/stderr"; exit 2 } }
' "$(dirname "$0")/processor.cmake"
