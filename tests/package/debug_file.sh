#!/bin/sh
# Prints the path of the debug file that a -dbgsym package unpacked into
# ROOT holds for the build ID BUILD_ID (as readelf -n prints it), where GNU
# tools look for it: usr/lib/debug/.build-id/, the ID's first byte as a
# folder, the rest as the name.  Or says what is missing, and fails.
#   debug_file.sh ROOT BUILD_ID
set -u
root=$1 id=$2
debug=$root/usr/lib/debug/.build-id/$(echo "$id" | cut -c1-2)/$(echo "$id" | cut -c3-).debug
[ -f "$debug" ] || { echo "no debug file for build ID $id: $(cd "$root" && find . -type f)"; exit 1; }
echo "$debug"
