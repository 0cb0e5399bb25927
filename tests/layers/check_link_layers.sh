#!/bin/sh
# No object of the program's code calls up a layer at link time: each name
# an object leaves undefined is defined in its own layer or one that
# layers.txt lets it use (the table check_layers.sh reads too), or nowhere
# in the program, which leaves it to the C library and the compiler
# runtime, the only other things the program links.  Read with nm from the objects of a build of the
# program, its assembly sources' among them.
#
# A few names are called up by contract, and named here one by one, each
# with the layer that defines it (NAME:LAYER): main, called by the C
# library, and MainRoutine, the application's, called by start-up (both
# declared by the layer that calls them); the routines of the compiler
# runtime that a processor's runtime defines in their place (32-bit ARM's
# division by zero, cmake/processor.cmake).  Any other definition of a name
# the system's libraries could call (main, a name beginning with two
# underscores) fails, since it would be a call up from below that nobody
# named.  A name with a dot in it is the compiler's own and left alone.
#
#   check_link_layers.sh NM "NAME:LAYER ..." --prefix=PREFIX OBJECT...
# PREFIX is what the system puts before a C name in a symbol ("_" on 32-bit
# Windows, else empty).  An object's layer is the folder of its source,
# read from its path: the folder that holds it in its target's folder
# (TARGET.dir/LAYER/FILE.o).  Prints each call that
# breaks the rule and exits 1 if there is one (2 if it cannot read an
# object or the table).
set -u
case ${3-} in --prefix=*) ;; *) set -- ;; esac
[ $# -ge 4 ] || { echo "usage: check_link_layers.sh NM \"NAME:LAYER ...\" --prefix=PREFIX OBJECT..."; exit 2; }
nm=$1 entries=$2 prefix=${3#--prefix=}
shift 3
layers=$(dirname "$0")/layers.txt
# LAYER FOLDER..., the table's lines without its comments; then as
# "LAYER: FOLDER ...;" for awk, and the layers' names.
table=$(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$layers" 2>/dev/null) && [ -n "$table" ] ||
  { echo "no layer table in $layers"; exit 2; }
rules=$(printf '%s\n' "$table" | awk '{ layer = $1; $1 = ""; printf "%s:%s ;", layer, $0 }')
names=" $(printf '%s\n' "$table" | awk '{ printf "%s ", $1 }')"

# OBJECT LAYER, each object's layer read from its path.
placed=$(printf '%s\n' "$@" | awk -v names="$names" '
  { path = $0
    while (gsub(/\/\.\//, "/", path)) { }
    n = split(path, part, "/")
    layer = path ~ /\.dir\/.+\/[^\/]+$/ ? part[n - 1] : ""
    if (layer == "" || index(names, " " layer " ") == 0) { print "no layer for " $0 > "/dev/stderr"; exit 2 }
    print $0, layer }') || exit 2
# OBJECT LAYER NAME TYPE, for the names each object shares with others: one
# nm for all, and where it fails, the first object it cannot read named.
shared=$("$nm" -A -g -P "$@" 2>/dev/null) || {
  for object in "$@"; do
    "$nm" -g -P "$object" >/dev/null 2>&1 || { echo "$nm cannot read $object"; exit 2; }
  done
  echo "$nm cannot read the objects"; exit 2
}
symbols=$(printf '%s\n--\n%s\n' "$placed" "$shared" | awk '
  !read && $0 == "--" { read = 1; next }
  !read { layer[$1] = $2; next }
  NF >= 3 && $1 ~ /:$/ { object = substr($1, 1, length($1) - 1); print object, layer[object], $2, $3 }')

# The names in what it prints demangled, where c++filt is at hand.
demangle() { if command -v c++filt >/dev/null 2>&1; then c++filt; else cat; fi; }

breaches=$(printf '%s\n' "$symbols" | awk -v rules="$rules" -v entries="$entries" -v prefix="$prefix" '
  BEGIN {
    n = split(rules, rule, ";")
    for (i = 1; i <= n; i++) if (split(rule[i], pair, ":") == 2) allowed[pair[1]] = pair[2]
    n = split(entries, list, " ")
    for (i = 1; i <= n; i++) { split(list[i], pair, ":"); entry[prefix pair[1]] = pair[2] }
    status = 0
  }
  NF < 4 { next }
  { object[NR] = $1; layer[NR] = $2; name[NR] = $3; type[NR] = $4
    if ($4 != "U" && $4 != "w" && $4 != "v") {
      if (!(($3, $2) in defined)) { defined[$3, $2] = $1; definers[$3] = definers[$3] " " $2 }
    }
  }
  END {
    for (i = 1; i <= NR; i++) {
      if (!(i in name)) continue
      s = name[i]
      if (type[i] == "U" || type[i] == "w" || type[i] == "v") {
        if (!(s in definers) || s in entry) continue
        m = split(definers[s], by, " ")
        ok = 0
        for (j = 1; j <= m; j++) if (index(allowed[layer[i]], " " by[j] " ")) ok = 1
        if (!ok) {
          print object[i] ": " layer[i] " calls " substr(s, length(prefix) + 1) ", defined in " defined[s, by[1]]
          status = 1
        }
        continue
      }
      bare = substr(s, 1, length(prefix)) == prefix ? substr(s, length(prefix) + 1) : s
      if (s in entry) {
        if (layer[i] != entry[s]) {
          print object[i] ": " layer[i] " defines " bare ", which only " entry[s] " may"
          status = 1
        }
      } else if (index(bare, ".") == 0 && (bare == "main" || substr(bare, 1, 2) == "__")) {
        print object[i] ": " layer[i] " defines " bare ", a name the system'"'"'s libraries may call, named nowhere"
        status = 1
      }
    }
    exit status
  }')
status=$?
[ -z "$breaches" ] || printf '%s\n' "$breaches" | demangle
exit $status
