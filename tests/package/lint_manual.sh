#!/bin/sh
# Lints a manual page: any message at all from the formatter fails.
#   lint_manual.sh groff|mandoc PAGE
# Exits 77 (a skip) when the formatter is not installed.
tool=$1
page=$2
if ! command -v "$tool" >/dev/null 2>&1; then
  case $tool in groff) package=groff-base ;; *) package=$tool ;; esac
  echo "SKIP: $tool is not installed (Debian package $package)"
  exit 77
fi
case $tool in
  groff) messages=$(groff -ww -man -z "$page" 2>&1) ;;
  mandoc) messages=$(mandoc -T lint -W all "$page" 2>&1) ;;
  *) echo "unknown formatter $tool"; exit 2 ;;
esac
status=$?
if [ $status -ne 0 ] || [ -n "$messages" ]; then
  echo "$tool finds fault with $page (status $status):"
  echo "$messages"
  exit 1
fi
echo "$tool: $page lints clean"
