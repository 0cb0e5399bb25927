#!/bin/sh
# The source package holds every file the build may read: each file that git
# tracks in SOURCE_DIR is in the source tarball of PACKAGE_DIR, under its one
# top folder, but for what is left out on purpose, CI's scripts (.ci/) and
# git's own .gitignore.  Prints each tracked file the tarball lacks, and
# fails.
#   source_package_files.sh SOURCE_DIR PACKAGE_DIR
# Exits 77 (a skip) where SOURCE_DIR is no git checkout.
set -u
[ $# -eq 2 ] || { echo "usage: source_package_files.sh SOURCE_DIR PACKAGE_DIR"; exit 2; }
source=$1
fail() { echo "FAIL: $*"; exit 1; }
set -- "$2"/stakecalc_*.tar.*
[ $# -eq 1 ] && [ -f "$1" ] || fail "expected one source tarball in $(dirname "$1"), found: $*"
tarball=$1
command -v git >/dev/null 2>&1 || { echo "SKIP: git is missing"; exit 77; }
list=$(mktemp) || exit 1
trap 'rm -f "$list"' EXIT
git -C "$source" ls-files >"$list" 2>/dev/null || { echo "SKIP: $source is no git checkout"; exit 77; }
held=$(tar -tf "$tarball") || fail "tar cannot read $tarball"
missing=$(printf '%s\n' "$held" | sed 's|^[^/]*/||' |
  awk 'NR == FNR { held[$0] = 1; next } !/^\.ci\// && $0 != ".gitignore" && !($0 in held)' - "$list")
[ -z "$missing" ] || fail "tracked files that $(basename "$tarball") lacks:
$missing"
echo "$(basename "$tarball") holds every tracked file ($(grep -c . "$list")) but .ci/ and .gitignore"
