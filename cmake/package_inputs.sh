#!/bin/sh
# Names what the Debian package is made from, for the build tool to rebuild
# it when one of them changes: every file and folder of the program, of
# debian/ and of the build, the manuals' sources and the top CMakeLists.txt,
# as a depfile of TARGET (a folder is named, so that a file added to it or
# removed counts).  The list is made when the package is: configuring reads
# no folder, and nothing that a build writes makes CMake run again.
#   package_inputs.sh SOURCE_DIR TARGET DEPFILE
set -u
source=$1 target=$2 depfile=$3
{
  printf '%s:' "$target"
  {
    printf '%s\n' "$source/CMakeLists.txt" "$source/doc" "$source"/doc/*.in
    find "$source/app" "$source/console" "$source/extended" "$source/runtime" "$source/platform" \
         "$source/debian" "$source/cmake" \( -type d -o -type f \) -print
  } | sed 's/ /\\ /g' | while IFS= read -r path; do printf ' \\\n  %s' "$path"; done
  printf '\n'
} >"$depfile.new" && mv "$depfile.new" "$depfile"
