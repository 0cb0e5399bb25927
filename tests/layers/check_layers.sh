#!/bin/sh
# No include of the program's own code runs up a layer: a file of a layer
# includes only from the folders that layers.txt gives it, the table of the
# layers from the bottom (platform, the format, console, runtime, app).  An
# include names its folder ("runtime/traps.h"); one without a folder is of
# its own folder or generated, and "../" is refused.  tests/, fuzz/ and
# bench/ stand outside the layers and may include anything.
#
#   check_layers.sh SOURCE_DIR
# Prints each include that breaks the rule, as FILE:LINE: ..., and exits 1
# if there is one (2 if it cannot read the tree or the table).
set -u
root=${1-}
[ -d "$root" ] || { echo "no folder $root"; exit 2; }
layers=$(dirname "$0")/layers.txt
# LAYER FOLDER..., the table's lines without its comments.
table=$(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$layers" 2>/dev/null) && [ -n "$table" ] ||
  { echo "no layer table in $layers"; exit 2; }

allowed() {  # LAYER: the folders its files may include from
  printf '%s\n' "$table" | awk -v layer="$1" '$1 == layer { $1 = ""; print }'
}

status=0
for layer in $(printf '%s\n' "$table" | awk '{ print $1 }'); do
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
