#!/bin/sh
# Runs the transcript suite with every program run under valgrind, then
# reads each run's log: no memory error, and no heap allocation at all.
# Usage: valgrind_transcripts.sh SUITE LOG_DIRECTORY
suite=$1 logs=$2
rm -rf "$logs" && mkdir -p "$logs" || exit 1
"$suite" || exit 1

runs=0 failed=0
for log in "$logs"/*.log; do
  [ -e "$log" ] || break
  runs=$((runs + 1))
  if ! grep -q "ERROR SUMMARY: 0 errors" "$log" || ! grep -q "total heap usage: 0 allocs" "$log"; then
    echo "== $log"
    cat "$log"
    failed=$((failed + 1))
  fi
done
echo "$runs runs of the program under valgrind, $failed with a memory error or a heap allocation"
[ "$runs" -gt 0 ] && [ "$failed" -eq 0 ]
