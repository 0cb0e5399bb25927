#!/bin/sh
# cmake/processor_table.sh, which reads the processor table where CMake has
# not run, reads what CMake reads: every row, every column in the table's
# order, against the rows as CMake holds them (EXPECTED, written at
# configure time); and it refuses a column the table does not have.
#   processor_table_test.sh SOURCE_DIR EXPECTED COLUMN...
set -u
source=$1 expected=$2
shift 2
fail() { echo "FAIL: $*"; exit 1; }

read=$(sh "$source/cmake/processor_table.sh" "$@") || fail "the reader exited $? for the table's columns"
printf '%s\n' "$read" | diff "$expected" - ||
  fail "the reader's rows differ from CMake's (above: - CMake, + the reader)"

out=$(sh "$source/cmake/processor_table.sh" NAME NO_SUCH_COLUMN 2>&1)
status=$?
[ $status -eq 2 ] || fail "an unknown column: the reader exited $status, not 2"
[ "$out" = "the processor table has no column NO_SUCH_COLUMN" ] || fail "an unknown column: the reader said '$out'"
echo "$(printf '%s\n' "$read" | wc -l) rows read as CMake reads them; an unknown column refused"
