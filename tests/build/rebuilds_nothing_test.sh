#!/bin/sh
# A build that is done stays done.  The program is configured from nothing
# as its Debian package's build configures it (no suites), built, built
# again, configured again and built again: the builds after the first must
# find nothing to do -- CMake not run again, no folder read again, nothing
# rebuilt -- as dh_auto_build must after dh_auto_configure.
#   rebuilds_nothing_test.sh SOURCE_DIR WORK_DIR CMAKE MAKE_PROGRAM C_COMPILER CXX_COMPILER
set -u
source=$1 work=$2 cmake=$3 make=$4 cc=$5 cxx=$6
fail() { echo "FAIL: $*"; exit 1; }

rm -rf "$work" || exit 2
"$cmake" -S "$source" -B "$work" -G Ninja -DCMAKE_MAKE_PROGRAM="$make" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" -DSTAKECALC_TESTS=OFF >"$work.log" 2>&1 ||
  { cat "$work.log"; fail "the first configuration failed"; }
"$cmake" --build "$work" -j 2 >"$work.log" 2>&1 || { cat "$work.log"; fail "the first build failed"; }

# Ninja's own words for a build with nothing to do, and nothing else.
done_already() {  # WHAT
  out=$("$cmake" --build "$work" 2>&1) || { printf '%s\n' "$out"; fail "$1 failed"; }
  [ "$out" = "ninja: no work to do." ] || { printf '%s\n' "$out"; fail "$1 did work (above)"; }
}
done_already "the second build"
"$cmake" "$work" >"$work.log" 2>&1 || { cat "$work.log"; fail "the second configuration failed"; }
done_already "the build after the second configuration"
rm -rf "$work" "$work.log"
echo "built once; a second build, and one after configuring again, did nothing"
