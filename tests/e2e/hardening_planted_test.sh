#!/bin/sh
# The hardening check (hardening_check.sh) against planted programs, built
# from the two units of FIXTURE_DIR as the program is built (each unit with
# the stack protector and debug information, linked statically with full
# RELRO and a stack that is not executable), each but the first with one of
# those undone: it passes the first and refuses each other one, saying why,
# with status 1.
#   hardening_planted_test.sh CHECK FIXTURE_DIR WORK_DIR CXX READELF OBJDUMP static-pie|static
# The link is the one the processor's row gives its program; where that is
# a static PIE, a plain static program is planted too.  (That the failure
# routine is linked in at all cannot be undone: the C library linked
# statically calls it too.)
set -u
[ $# -eq 7 ] ||
  { echo "usage: hardening_planted_test.sh CHECK FIXTURE_DIR WORK_DIR CXX READELF OBJDUMP static-pie|static"; exit 2; }
check=$1 fixture=$2 work=$3 cxx=$4 readelf=$5 objdump=$6 link=$7
rm -rf "$work" && mkdir -p "$work" || exit 2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

compile="-O2 -g -fstack-protector-strong"
static_link="-static -Wl,-z,relro -Wl,-z,noexecstack"
pie_link="-static-pie -Wl,-z,relro,-z,now -Wl,-z,noexecstack"
case $link in
  static-pie) hardened_link=$pie_link ;;
  static) hardened_link=$static_link ;;
  *) echo "unknown link $link"; exit 2 ;;
esac

# plant NAME "MAIN UNIT'S FLAGS" "FORMATREAL UNIT'S FLAGS" "LINK FLAGS"
plant() {
  # shellcheck disable=SC2086
  "$cxx" $2 -c -o "$work/$1-main.o" "$fixture/main.cpp" &&
    "$cxx" $3 -c -o "$work/$1-format_real.o" "$fixture/format_real.cpp" &&
    "$cxx" $4 -o "$work/$1" "$work/$1-main.o" "$work/$1-format_real.o" ||
    { fail "cannot build the planted program $1"; return 1; }
}

# judge PROGRAM LINK STATUS LINE: the check, told that PROGRAM is linked
# LINK, exits STATUS and prints a line that begins with LINE.
judge() {
  out=$(sh "$check" "$readelf" "$objdump" "$2" "$1" 2>&1)
  status=$?
  if [ $status -ne "$3" ] || ! printf '%s\n' "$out" | awk -v line="$4" 'index($0, line) == 1 { found = 1 } END { exit !found }'
  then
    fail "$(basename "$1") checked as $2: status $status, not $3, or no line '$4'; it printed:"
    printf '%s\n' "$out" | sed 's/^/    /'
  fi
}

plant hardened "$compile" "$compile" "$hardened_link" &&
  judge "$work/hardened" "$link" 0 "$link, full RELRO, non-executable stack, stack protector in 2 compile units"
plant unprotected_unit "$compile -fno-stack-protector" "$compile" "$hardened_link" &&
  judge "$work/unprotected_unit" "$link" 1 "not hardened: 1 compile units built without -fstack-protector-strong"
plant dynamic "$compile" "$compile" "-Wl,-z,relro,-z,now -Wl,-z,noexecstack" && {
  judge "$work/dynamic" "$link" 1 "not hardened: a program interpreter: not linked statically"
  judge "$work/dynamic" "$link" 1 "not hardened: needs shared libraries: "
}
plant executable_stack "$compile" "$compile" "$hardened_link -Wl,-z,execstack" &&
  judge "$work/executable_stack" "$link" 1 "not hardened: executable or missing stack segment"
plant no_relro "$compile" "$compile" "$hardened_link -Wl,-z,norelro" &&
  judge "$work/no_relro" "$link" 1 "not hardened: no RELRO segment"
plant no_debug_information "$compile -g0" "$compile -g0" "$hardened_link" &&
  judge "$work/no_debug_information" "$link" 1 "not hardened: no compile units to read"
plant unguarded_format_real "$compile" "$compile -DPLANTED_UNGUARDED" "$hardened_link" &&
  judge "$work/unguarded_format_real" "$link" 1 "not hardened: FormatReal does not call __stack_chk_fail"
if [ "$link" = static-pie ]; then
  plant lazy_binding "$compile" "$compile" "-static-pie -Wl,-z,relro,-z,lazy -Wl,-z,noexecstack" &&
    judge "$work/lazy_binding" static-pie 1 "not hardened: symbols not bound at start-up (partial RELRO)"
  judge "$work/hardened" static 1 "not hardened: not a static executable (ELF type)"
  judge "$work/hardened" static 1 "not hardened: a dynamic section in a static executable"
  plant not_position_independent "$compile" "$compile" "$static_link" && {
    judge "$work/not_position_independent" static 0 "static, full RELRO"
    judge "$work/not_position_independent" static-pie 1 "not hardened: not position-independent (ELF type)"
    judge "$work/not_position_independent" static-pie 1 "not hardened: no PIE flag"
  }
fi
judge "$work/hardened" dynamic 1 "FAIL: unknown link dynamic"
judge "$fixture/main.cpp" "$link" 1 "FAIL: $readelf cannot read $fixture/main.cpp"

[ $failures -eq 0 ] || exit 1
echo "the check passes the hardened planted program and refuses each other one, saying why"
