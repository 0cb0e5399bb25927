#!/bin/sh
# The commands a guide shows for the test build hold on this build: in its
# command lines (indented by four spaces), each `ctest` pick picks tests --
# each `-L` label, and each alternative of each `-R` expression on its own,
# so that one naming nothing among others is found -- and each
# `cmake --build ... --target` names a target.  A command's build folder
# (`--test-dir`, `--build`) is taken to be this one.
#   guide_commands_test.sh GUIDE BUILD CTEST CMAKE
set -u
[ $# -eq 4 ] || { echo "usage: guide_commands_test.sh GUIDE BUILD CTEST CMAKE"; exit 2; }
guide=$1 build=$(cd "$2" && pwd) ctest=$3 cmake=$4
status=0 checked=0
refuse() { echo "$guide:$number: $1"; status=1; }

# How many tests ctest picks with the option and expression given.  ctest
# writes its log into the folder it is given, where it would overwrite the
# log of the run this test is part of: it reads the build through a folder
# of this test's own (as cmake/test_listing.cmake does).
listing=$(mktemp -d) || exit 2
trap 'rm -rf "$listing"' EXIT
printf 'subdirs("%s")\n' "$build" >"$listing/CTestTestfile.cmake"
# GoogleTest's stand-ins for test programs not built yet (<target>_NOT_BUILT,
# where only native_tests is built) are no tests.
picked() {  # OPTION EXPRESSION
  "$ctest" --test-dir "$listing" -N "$1" "$2" -E '_NOT_BUILT$' 2>/dev/null | sed -n 's/^Total Tests: //p'
}
# The top-level alternatives of a regular expression, one a line: split at
# each | outside parentheses and brackets.
alternatives() {
  printf '%s\n' "$1" | awk '{ depth = 0; part = ""
    for (i = 1; i <= length($0); i++) { c = substr($0, i, 1)
      if (c == "\\") { part = part c substr($0, i + 1, 1); i++; continue }
      if (c == "(" || c == "[") depth++
      if (c == ")" || c == "]") depth--
      if (c == "|" && depth == 0) { print part; part = "" } else part = part c }
    print part }'
}
targets=$("$cmake" --build "$build" --target help 2>/dev/null | sed -e 's/^\.\.\. //' -e 's/:.*//')
[ -n "$targets" ] || { echo "FAIL: no targets listed by $cmake --build $build --target help"; exit 1; }

number=0
while IFS= read -r line; do
  number=$((number + 1))
  case $line in
    "    ctest "* | "    cmake --build "*) ;;
    *) continue ;;
  esac
  case $line in
    *'$'* | *'`'* | *';'* | *'&'* | *'>'* | *'<'*) refuse "not a plain command: $line"; continue ;;
  esac
  eval "set -- $line"
  tool=$1
  shift
  while [ $# -gt 0 ]; do
    option=$1
    shift
    case $tool:$option in
      ctest:-L | ctest:-R)
        [ $# -gt 0 ] || { refuse "$option without its argument"; break; }
        expression=$1
        shift
        checked=$((checked + 1))
        if [ "$option" = -L ]; then
          n=$(picked -L "$expression")
          [ "${n:-0}" -gt 0 ] || refuse "-L '$expression' picks no test"
        else
          alternatives "$expression" >"$listing/alternatives" || exit 1
          while IFS= read -r part; do
            n=$(picked -R "$part")
            [ "${n:-0}" -gt 0 ] || refuse "-R '$expression': '$part' picks no test"
          done <"$listing/alternatives"
          rm -f "$listing/alternatives"
        fi ;;
      cmake:--target)
        [ $# -gt 0 ] || { refuse "--target without its argument"; break; }
        checked=$((checked + 1))
        printf '%s\n' "$targets" | grep -qxF -- "$1" || refuse "--target $1: no such target"
        shift ;;
    esac
  done
done <"$guide"
[ $checked -gt 0 ] || { echo "FAIL: $guide shows no ctest pick and no target"; exit 1; }
[ $status -eq 0 ] && echo "$guide: $checked picks and targets, each naming something"
exit $status
