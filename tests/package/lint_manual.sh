#!/bin/sh
# Lints a manual page: any message at all from the formatter fails.
#   lint_manual.sh groff|mandoc FORMATTER PAGE
kind=$1
tool=$2
page=$3
case $kind in
  groff) messages=$("$tool" -ww -man -z "$page" 2>&1) ;;
  mandoc) messages=$("$tool" -T lint -W all "$page" 2>&1) ;;
  *) echo "unknown formatter $kind"; exit 2 ;;
esac
status=$?
if [ $status -ne 0 ] || [ -n "$messages" ]; then
  echo "$kind finds fault with $page (status $status):"
  echo "$messages"
  exit 1
fi
echo "$kind: $page lints clean"
