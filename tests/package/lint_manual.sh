#!/bin/sh
# Lints manual pages, each in its Linux and its Windows form (the register
# "windows" at 0 and at 1; mandoc reads the Linux form alone, having no
# registers to set): any message at all from the formatter fails.  UTF-8
# pages are read as such.
#   lint_manual.sh groff|mandoc FORMATTER PAGE...
kind=$1
tool=$2
shift 2
failed=0
for page in "$@"; do
  case $kind in
    groff) messages=$("$tool" -ww -man -k -z -rwindows=0 "$page" 2>&1 &&
                      "$tool" -ww -man -k -z -rwindows=1 "$page" 2>&1) ;;
    mandoc) messages=$("$tool" -T lint -W all "$page" 2>&1) ;;
    *) echo "unknown formatter $kind"; exit 2 ;;
  esac
  status=$?
  if [ $status -ne 0 ] || [ -n "$messages" ]; then
    echo "$kind finds fault with $page (status $status):"
    echo "$messages"
    failed=1
  else
    echo "$kind: $page lints clean"
  fi
done
exit $failed
