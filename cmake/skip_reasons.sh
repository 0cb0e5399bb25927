#!/bin/sh
# Says why each test that ctest skipped was skipped, after ctest's own list
# of them ("The following tests did not run:"), which names each with
# "(Skipped)" alone: ctest runs this after its tests (CTEST_CUSTOM_POST_TEST,
# written by cmake/missing_tool.cmake), on the log of the run it is making.
# A skip gives its reason in its output: a line "SKIP: <why>" (a script's,
# or a suite's skip made at configure time), or GoogleTest's message after
# "Skipped".  The reasons that a test running another build's ctest printed
# so come too, under that test's name.  A test skipped without a reason
# fails the run: ctest reports the post-test command's failure.
#   skip_reasons.sh LOG_FOLDER    (BUILD/Testing/Temporary)
set -u
[ $# -eq 1 ] || { echo "usage: skip_reasons.sh LOG_FOLDER"; exit 2; }
# The log of the run in progress (LastTest.log.tmp, or LastTest_DATE.log.tmp
# in a dashboard run), else the last run's.
log=$(ls -t "$1"/LastTest*.log.tmp 2>/dev/null | head -n 1)
[ -n "$log" ] || log=$(ls -t "$1"/LastTest*.log 2>/dev/null | head -n 1)
[ -n "$log" ] || exit 0
awk '
  function finish() {
    if (name != "" && skipped) {
      if (reason == "") missing[++nmissing] = name
      else lines[++nlines] = name ": " reason
    }
    for (i = 1; i <= nnested; i++) lines[++nlines] = name " > " nested[i]
    name = ""; reason = ""; skipped = 0; output = 0; gtest = 0; inner = 0; nnested = 0
  }
  function add(text) { reason = reason == "" ? text : reason " " text }
  /^[0-9]+\/[0-9]+ Test: / { finish(); name = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", name); next }
  name == "" { next }
  /^Output:$/ && !output { output = 1; getline; next }
  output == 1 && /^<end of output>$/ { output = 2; next }
  output == 1 {
    if (gtest) {
      if (/^\[  SKIPPED \]/) gtest = 0
      else if ($0 != "") add($0)
    } else if (inner) {
      if (/^\t/) { sub(/^\t/, ""); nested[++nnested] = $0 } else inner = 0
    }
    if (/^SKIP: /) add(substr($0, 7))
    else if (/: Skipped$/) gtest = 1
    else if ($0 == "Why they were skipped:") inner = 1
    next
  }
  /^Skip regular expression found in output/ { skipped = 1 }
  END {
    finish()
    if (nlines) {
      print "Why they were skipped:"
      for (i = 1; i <= nlines; i++) print "\t" lines[i]
    }
    if (nmissing) {
      print "Skipped without saying why (print a line \"SKIP: <why>\" or give GTEST_SKIP() a message):"
      for (i = 1; i <= nmissing; i++) print "\t" missing[i]
      exit 1
    }
  }' "$log"
