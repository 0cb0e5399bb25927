#!/bin/sh
# The link-time layer check against objects compiled from planted C
# sources.  Each call or definition it must refuse stands alone among
# objects of its own: the check must print exactly its line and exit 1, so
# that a breach it finds but does not count shows, and every pair of layers
# the table keeps apart is planted as a call, so that a row of the table
# that lets one more folder in shows.  Then one set of objects whose calls
# it must let through, which it passes in silence, and the refusals of what
# it cannot read (exit 2).
#   planted_links_test.sh CHECK_LINK_LAYERS WORK_DIR CC NM --prefix=PREFIX
check=$1 work=$2 cc=$3 nm=$4 prefix=${5#--prefix=}
entries="main:runtime MainRoutine:app __aeabi_idiv0:runtime __aeabi_ldiv0:runtime"
failures=0

# plant CASE LAYER/FILE.c 'SOURCE' ...: compiles each source into
# $work/CASE/planted.dir/LAYER/FILE.c.o, and sets $objects to their paths
# from $work/CASE, where the check then runs.
plant() {
  case=$1
  shift
  objects=""
  while [ $# -ge 2 ]; do
    mkdir -p "$work/$case/planted.dir/$(dirname "$1")" &&
      printf '%s\n' "$2" >"$work/$case/planted.dir/$1" &&
      (cd "$work/$case" && "$cc" -c -O2 -o "planted.dir/$1.o" "planted.dir/$1") ||
      { echo "FAIL: cannot compile $case's $1"; exit 2; }
    objects="$objects planted.dir/$1.o"
    shift 2
  done
}

# expect CASE STATUS EXPECTED [ENTRIES [NM]]: the check on $objects.
expect() {
  # shellcheck disable=SC2086
  out=$(cd "$work/$1" && sh "$check" "${5-$nm}" "${4-$entries}" "--prefix=$prefix" $objects 2>&1)
  status=$?
  if [ $status -ne "$2" ] || [ "$out" != "$3" ]; then
    printf 'FAIL: %s: exited %s, not %s, printing:\n%s\n  and not:\n%s\n' "$1" "$status" "$2" "$out" "$3"
    failures=$((failures + 1))
  fi
}

rm -rf "$work" && mkdir -p "$work" || exit 2

# A call from each layer to each that the layers keep out of its reach: up
# a layer, and across the bottom.
n=0
for pair in platform:extended platform:console platform:runtime platform:app \
            extended:platform extended:console extended:runtime extended:app \
            console:runtime console:app runtime:app; do
  from=${pair%:*} to=${pair#*:}
  n=$((n + 1))
  plant "$pair" "$from/w.c" 'void CheckIo(void); void Write(void) { CheckIo(); }' \
                "$to/c.c" 'void CheckIo(void) {}'
  expect "$pair" 1 "planted.dir/$from/w.c.o: $from calls CheckIo, defined in planted.dir/$to/c.c.o"
done

# The same through a weak reference, which nm lists apart.
plant weak-call console/w.c 'void CheckIo(void) __attribute__((weak)); void Write(void) { if (CheckIo) CheckIo(); }' \
                runtime/c.c 'void CheckIo(void) {}'
expect weak-call 1 "planted.dir/console/w.c.o: console calls CheckIo, defined in planted.dir/runtime/c.c.o"

# A named entry defined outside its layer, from below and from above.
plant entry-below app/main_routine.c 'void MainRoutine(void) {} void __aeabi_idiv0(void) {}'
expect entry-below 1 "planted.dir/app/main_routine.c.o: app defines __aeabi_idiv0, which only runtime may"
plant entry-above runtime/start.c 'void MainRoutine(void) {}'
expect entry-above 1 "planted.dir/runtime/start.c.o: runtime defines MainRoutine, which only app may"
# A name the system's libraries may call, defined where nobody named it:
# two underscores, and main where it is not an entry.
plant system-name app/main_routine.c 'void MainRoutine(void) {} void __libc_start_hook(void) {}'
expect system-name 1 \
  "planted.dir/app/main_routine.c.o: app defines __libc_start_hook, a name the system's libraries may call, named nowhere"
plant unnamed-main runtime/start.c 'int main(void) { return 0; }'
expect unnamed-main 1 \
  "planted.dir/runtime/start.c.o: runtime defines main, a name the system's libraries may call, named nowhere" \
  "MainRoutine:app"
n=$((n + 5))

# Down the layers and within one; into the C library (defined nowhere);
# the entries, each in its layer, MainRoutine called up from start-up; a
# name with a dot, the compiler's own.
plant passed \
  platform/os_write.c 'void *memcpy(void *, const void *, __SIZE_TYPE__);
void OsFlush(void) {}
void OsWrite(char *to, const char *from) { memcpy(to, from, 1); OsFlush(); }' \
  extended/soft_step.c 'void SoftResetStatus(void) {} void SoftStep(void) { SoftResetStatus(); }
void __soft_step_part(void) __asm__("__soft_step.part.0");
void __soft_step_part(void) {}' \
  console/stream_write.c 'void SoftStep(void); void OsWrite(char *, const char *);
void WriteText(char *to, const char *from) { SoftStep(); OsWrite(to, from); }' \
  runtime/start.c 'void MainRoutine(void); void WriteText(char *, const char *); void SoftStep(void);
void OsFlush(void); void __aeabi_idiv0(void) {} void __aeabi_ldiv0(void) {}
void CheckIo(void) { WriteText(0, 0); SoftStep(); OsFlush(); }
int main(void) { CheckIo(); MainRoutine(); return 0; }' \
  app/main_routine.c 'void CheckIo(void); void WriteText(char *, const char *); void SoftStep(void);
void OsFlush(void); void Statement(void) {}
void MainRoutine(void) { Statement(); CheckIo(); WriteText(0, 0); SoftStep(); OsFlush(); }'
expect passed 0 ""

# What it cannot read: an object outside the layers, one nm fails on, all
# of them read at once where nm reads each alone, and a check beside no
# table.
plant outside platform/os_write.c 'void OsWrite(void) {}'
objects="$objects planted.dir/tests/probe.c.o"
expect outside 2 "no layer for planted.dir/tests/probe.c.o"
plant unreadable platform/os_write.c 'void OsWrite(void) {}'
expect unreadable 2 "false cannot read planted.dir/platform/os_write.c.o" "$entries" false
# An nm that reads each object alone but fails on them all at once.
plant unread-together platform/os_write.c 'void OsWrite(void) {}' console/w.c 'void Write(void) {}'
printf '#!/bin/sh\ncase $1 in -A) exit 1 ;; esac\nexec "%s" "$@"\n' "$nm" >"$work/nm-alone" &&
  chmod +x "$work/nm-alone" || exit 2
expect unread-together 2 "$work/nm-alone cannot read the objects" "$entries" "$work/nm-alone"
mkdir -p "$work/tableless" && cp "$check" "$work/tableless/" || exit 2
check=$work/tableless/$(basename "$check")
plant tableless platform/os_write.c 'void OsWrite(void) {}'
expect tableless 2 "no layer table in $work/tableless/layers.txt"

[ $failures -eq 0 ] || exit 1
echo "the check refuses each of the $n planted calls and definitions alone, and lets the others through"
