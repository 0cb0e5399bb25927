#!/bin/sh
# No include of the program's own code runs up a layer.  From the bottom:
#
#   platform   the system's services (its backends)     includes platform
#   extended   the 80-bit extended format                includes extended
#   console    texts, streams, conversions               + extended, platform
#   runtime    start-up, checks, the stop, traps         + console
#   app        the dialogue                              + runtime
#
# The two bottom layers include neither each other nor anything above.  An
# include names its folder ("runtime/traps.h"); one without a folder is of
# its own folder or generated, and "../" is refused.  tests/, fuzz/ and
# bench/ stand outside the layers and may include anything.
#
#   check_layers.sh SOURCE_DIR
# Prints each include that breaks the rule, as FILE:LINE: ..., and exits 1
# if there is one.
set -u
root=$1
[ -d "$root" ] || { echo "no folder $root"; exit 2; }

allowed() {  # LAYER: the folders its files may include from
  case $1 in
    platform) echo platform ;;
    extended) echo extended ;;
    console) echo console extended platform ;;
    runtime) echo runtime console extended platform ;;
    app) echo app runtime console extended platform ;;
  esac
}

status=0
for layer in platform extended console runtime app; do
  [ -d "$root/$layer" ] || continue
  # FILE:LINE:the included name
  found=$(cd "$root" && grep -rnI -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$layer" |
          sed -E 's/^([^:]*:[0-9]+):[^"]*"([^"]*)".*/\1:\2/')
  [ -n "$found" ] || continue
  bad=$(printf '%s\n' "$found" | awk -F: -v layer="$layer" -v allowed=" $(allowed "$layer") " '
    {
      name = $3
      if (name ~ /(^|\/)\.\.\//) { print $1 ":" $2 ": " layer " includes \"" name "\" through \"../\""; next }
      n = index(name, "/")
      if (n == 0) next
      folder = substr(name, 1, n - 1)
      if (index(allowed, " " folder " ") == 0)
        print $1 ":" $2 ": " layer " may not include \"" name "\""
    }')
  if [ -n "$bad" ]; then
    printf '%s\n' "$bad"
    status=1
  fi
done
exit $status
