#!/bin/sh
# The include check against planted trees.  Each include it must refuse
# stands alone in a tree of its own: the check must print exactly its line
# and exit 1, so that a breach it finds but does not count shows, and every
# pair of layers the table keeps apart is planted, so that a row of the
# table that lets one more folder in shows.  Then one tree of the includes
# it must let through, which it passes in silence, and the refusals of what
# it cannot read (exit 2).
#   planted_includes_test.sh CHECK_LAYERS WORK_DIR
check=$1 work=$2
failures=0

# expect NAME STATUS EXPECTED [ARGUMENT]: runs the check on the tree
# $work/NAME (or on ARGUMENT), its output against EXPECTED.
expect() {
  out=$(sh "$check" "${4-$work/$1}" 2>&1)
  status=$?
  if [ $status -ne "$2" ] || [ "$out" != "$3" ]; then
    printf 'FAIL: %s: exited %s, not %s, printing:\n%s\n  and not:\n%s\n' "$1" "$status" "$2" "$out" "$3"
    failures=$((failures + 1))
  fi
}

# FILE|ITS LINES ("\n" between)|WHAT THE CHECK PRINTS
refused='platform/a.cpp|#include "extended/extended.h"|platform/a.cpp:1: platform may not include "extended/extended.h"
platform/a.cpp|#include "console/text_stream.h"|platform/a.cpp:1: platform may not include "console/text_stream.h"
platform/a.cpp|#include "runtime/traps.h"|platform/a.cpp:1: platform may not include "runtime/traps.h"
platform/a.cpp|#include "app/dialogue_texts.h"|platform/a.cpp:1: platform may not include "app/dialogue_texts.h"
extended/a.h|#include "platform/platform.h"|extended/a.h:1: extended may not include "platform/platform.h"
extended/a.h|#include "console/text_stream.h"|extended/a.h:1: extended may not include "console/text_stream.h"
extended/a.h|#include "runtime/traps.h"|extended/a.h:1: extended may not include "runtime/traps.h"
extended/a.h|#include "app/dialogue_texts.h"|extended/a.h:1: extended may not include "app/dialogue_texts.h"
console/stream.h|#include "console/text.h"\n  #  include "runtime/traps.h"|console/stream.h:2: console may not include "runtime/traps.h"
console/a.cpp|#include "app/dialogue_texts.h"|console/a.cpp:1: console may not include "app/dialogue_texts.h"
runtime/a.cpp|#include "app/dialogue_texts.h"|runtime/a.cpp:1: runtime may not include "app/dialogue_texts.h"
runtime/stop.cpp|#include "console/text.h"\n#include "../app/dialogue.h"|runtime/stop.cpp:2: runtime includes "../app/dialogue.h" through "../"
app/a.cpp|#include "runtime/../platform/platform.h"|app/a.cpp:1: app includes "runtime/../platform/platform.h" through "../"
app/main.cpp|#include "tests/support/fault_triggers.h"|app/main.cpp:1: app may not include "tests/support/fault_triggers.h"
console/sub/a.h|#include "runtime/traps.h"|console/sub/a.h:1: console may not include "runtime/traps.h"'

rm -rf "$work" && mkdir -p "$work" || exit 2
n=0
while IFS='|' read -r file lines expected; do
  n=$((n + 1))
  mkdir -p "$work/refused$n/$(dirname "$file")" && printf '%b\n' "$lines" >"$work/refused$n/$file" || exit 2
  expect "refused$n" 1 "$expected"
done <<EOF
$refused
EOF

# Down the layers, within one, without a folder (its own or generated), the
# system's headers, an include in a comment, and outside the layers.
passed='platform/posix_write.cpp|#include "platform/platform.h"\n#include <unistd.h>
extended/soft_add.h|#include "extended/soft_float.h"\n#include <stdint.h>
console/stream.h|#include "console/text.h"\n#include "extended/extended.h"\n#include "platform/platform.h"
runtime/stop.cpp|#include "runtime/traps.h"\n#include "console/text_stream.h"\n#include "extended/extended.h"\n#include "platform/platform.h"\n#include "frame.h"
app/main.cpp|#include "app/dialogue_texts.h"\n#include "runtime/traps.h"\n#include "console/text.h"\n#include "extended/extended.h"\n#include "platform/platform.h"\n#include "publisher_site.h"\n// #include "tests/support/fault_triggers.h"
tests/support/probe.cpp|#include "app/dialogue_texts.h"\n#include "../runtime/traps.h"
fuzz/dialogue.cpp|#include "app/dialogue_texts.h"
bench/floor.cpp|#include "app/dialogue_texts.h"'
while IFS='|' read -r file lines; do
  mkdir -p "$work/passed/$(dirname "$file")" && printf '%b\n' "$lines" >"$work/passed/$file" || exit 2
done <<EOF
$passed
EOF
expect passed 0 ""

expect "a folder that is not there" 2 "no folder $work/none" "$work/none"
# The check beside no table of the layers.
mkdir -p "$work/tableless" && cp "$check" "$work/tableless/" || exit 2
check=$work/tableless/$(basename "$check")
expect "no table" 2 "no layer table in $work/tableless/layers.txt" "$work/passed"

[ $failures -eq 0 ] || exit 1
echo "the check refuses each of the $n planted includes alone, and lets the others through"
