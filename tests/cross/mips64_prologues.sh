#!/bin/sh
# The shape of every compiled routine of the program that mips64el's frame
# walk relies on (platform/mips64_prologue.h reads it): checked in the
# object files of the program as the test build makes it, at -O0, -O2 and
# the release build's optimisation, and of the runtime probes, as the
# disassembler shows them.
#
#   - the routine begins with its stack allocation (daddiu sp,sp,-N; a large
#     frame's second step, dsubu, follows);
#   - before its first branch (and that branch's delay slot) it saves s8,
#     then sets `move s8,sp`; a routine that calls anything saves ra there
#     too, at the top of its frame, just above s8 (ra at N-8, s8 at N-16 of
#     the first step);
#   - no other daddiu sp,sp,-N and, in a routine that calls anything, no
#     `jr ra` but the last (with its delay slot): the search for the
#     allocation, going back from a return point, meets neither before it.
#     A routine that calls nothing may have code after its return (GCC lays
#     a loop out there): listed, as a fault there is reported with no frame.
# The routines written in assembly (the objects of the processor's .S
# sources, runtime/processor_mips64.S and platform/processor_mips64.S) have
# no prologue; the walk never reads them, and they are counted apart.
#
#   mips64_prologues.sh OBJDUMP BUILD_DIR
# Prints each routine that breaks a rule and exits 1 if there is one; the
# counts of routines checked otherwise.
set -u
objdump=$1
build=$2
objects=$(find "$build/CMakeFiles" "$build/tests/runtime/CMakeFiles" -name '*.o' \
            \( -path '*/stakecalc.dir/*' -o -path '*/stakecalc_O0.dir/*' -o -path '*/stakecalc_O2.dir/*' \
               -o -path '*/stakecalc_release.dir/*' \
               -o -path '*/runtime_probe_O0.dir/*' -o -path '*/runtime_probe_O2.dir/*' \) | sort)
[ -n "$objects" ] || { echo "no object files of the program under $build"; exit 2; }

# shellcheck disable=SC2086
"$objdump" -d --no-show-raw-insn $objects | awk '
function check() {
  if (name == "") return
  routines++
  if (file ~ /\.S\.o$/) { assembly++; name = ""; return }
  problem = ""
  if (n == 0 || op[1] != "daddiu" || args[1] !~ /^sp,sp,-[0-9]+$/) problem = "does not begin with daddiu sp,sp,-N"
  else {
    first = substr(args[1], 8) + 0
    window = 0; linkAt = 0; returnAt = 0; moveAt = 0; calls = 0; returns = 0; lastReturn = 0
    for (i = 1; i <= n; i++) {
      if (op[i] ~ /^(jal|jalr|bal)$/) calls++
      if (op[i] == "jr" && args[i] == "ra") { returns++; lastReturn = i }
      if (i > 1 && op[i] == "daddiu" && args[i] ~ /^sp,sp,-/) problem = problem " another allocation at " i
      if (window == 0 && op[i] ~ /^(b|beq|bne|beqz|bnez|blez|bgtz|bltz|bgez|bal|j|jal|jr|jalr|bc1t|bc1f|beql|bnel|bltzal|bgezal)$/) window = i + 1
      if ((window == 0 || i <= window) && op[i] == "sd") {
        if (args[i] ~ /^s8,-?[0-9]+\(sp\)$/ && linkAt == 0) { linkAt = i; link = args[i]; sub(/^s8,/, "", link); link += 0 }
        if (args[i] ~ /^ra,-?[0-9]+\(sp\)$/ && returnAt == 0) { returnAt = i; ret = args[i]; sub(/^ra,/, "", ret); ret += 0 }
      }
      if ((window == 0 || i <= window) && op[i] == "move" && args[i] == "s8,sp" && moveAt == 0) moveAt = i
    }
    if (linkAt == 0) problem = problem " saves no s8 in its prologue"
    if (moveAt == 0 || moveAt < linkAt) problem = problem " sets no s8 after saving it"
    if (calls > 0 && returnAt == 0) problem = problem " calls but saves no ra in its prologue"
    if (returnAt != 0 && (ret != link + 8 || ret != first - 8)) problem = problem " ra not at the top, just above s8"
    if (returnAt == 0 && link != first - 8) problem = problem " s8 not at the top"
    if (returns > 1) problem = problem " returns in " returns " places"
    end = n
    while (end > 1 && op[end] == "nop") end--  # the alignment after a routine
    if (returns == 1 && lastReturn < end - 1) {
      if (calls > 0) problem = problem " code after its return"
      else { tail++; print file ": " name ": calls nothing, code after its return (a fault there is reported without frames)" }
    }
    if (calls == 0) leaves++
    for (i = 2; i <= window && i <= n; i++) if (op[i] == "dsubu" && args[i] ~ /^sp,sp,/) { large++; break }
  }
  if (problem != "") { print file ": " name ":" problem; bad++ }
  name = ""
}
/^[^ ]+:[ \t]+file format/ { check(); file = $1; sub(/:$/, "", file); next }
/^[0-9a-f]+ <.*>:$/ { check(); name = $2; gsub(/[<>:]/, "", name); n = 0; next }
/^ *[0-9a-f]+:\t/ {
  if (name == "") next
  split($0, f, "\t")
  n++; op[n] = f[2]; args[n] = f[3]
  next
}
END {
  check()
  printf "%d routines: %d written in assembly, %d that call nothing (%d with code after the return), %d with a large frame, %d bad\n",
         routines, assembly, leaves, tail, large, bad
  exit bad > 0
}'
