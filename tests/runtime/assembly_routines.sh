#!/bin/sh
# The routines written in assembly (runtime/processor_CODE.S,
# platform/processor_CODE.S) as a linked program holds them:
#
#   - the symbol lookup tool names each one for an address inside it, as it
#     must for the frames and locations of a report (CallMainRoutine is the
#     outermost frame of every one);
#   - the resumption hands over the frame and jumps as the processor's
#     calling convention has it: ContinueWithFrame loads the frame pointer
#     from its second argument and jumps to its first, TrapResume passes the
#     interrupted frame pointer as TrapResumeStop's argument and calls it.
#
#   assembly_routines.sh SOURCE_DIR CODE OBJDUMP ADDR2LINE NM PROGRAM...
# CODE is the processor's row code (cmake/processor.cmake).  The
# instructions that hand over the frame are named, in order, by the
# processor's own sources (SOURCE_DIR/runtime/processor_CODE.S,
# SOURCE_DIR/platform/processor_CODE.S), one comment line each:
#   // hand-over: ROUTINE FORMAT REGEX
# FORMAT a shell pattern for the object format that objdump -f names (for a
# source assembled for several), REGEX matched against the disassembler's
# text of the instruction with its blanks made single and a routine's
# leading dot dropped from a name (ELFv1's tools name a routine's code
# ".NAME", its descriptor NAME).  Prints each routine that breaks a rule and
# exits 1 if there is one; 2 where the sources name no hand-over.
set -u
[ $# -ge 6 ] || { echo "usage: assembly_routines.sh SOURCE_DIR CODE OBJDUMP ADDR2LINE NM PROGRAM..."; exit 2; }
source=$1 code=$2 objdump=$3 addr2line=$4 nm=$5
shift 5
status=0
sources="$source/runtime/processor_$code.S $source/platform/processor_$code.S"

# The hand-over lines that hold for an object format: "ROUTINE REGEX".
expected() {  # FORMAT
  # shellcheck disable=SC2086
  sed -n 's|^// hand-over: ||p' $sources | while read -r routine pattern regex; do
    # shellcheck disable=SC2254
    case $1 in $pattern) printf '%s %s\n' "$routine" "$regex" ;; esac
  done
}

for program in "$@"; do
  format=$("$objdump" -f "$program" | sed -n 's/.*file format //p')
  symbols=$("$nm" --defined-only "$program")
  for routine in CheckIo CallMainRoutine TrapResume ContinueWithFrame; do
    address=$(printf '%s\n' "$symbols" | awk -v r="$routine" '$3 == r || $3 == "_" r { print $1; exit }')
    if [ -z "$address" ]; then
      echo "$program: no symbol $routine"; status=1; continue
    fi
    inside=$(printf '0x%x' $((0x$address + 1)))
    named=$("$addr2line" -f -e "$program" "$inside" | head -n 1)
    [ "$named" = "$routine" ] || { echo "$program: $inside in $routine is named '$named'"; status=1; }
  done
  rules=$(expected "$format")
  for routine in ContinueWithFrame TrapResume; do
    printf '%s\n' "$rules" | grep -q "^$routine " ||
      { echo "no hand-over of $routine for $format in $sources"; exit 2; }
    symbol=$(printf '%s\n' "$symbols" | awk -v r="$routine" '$3 == r || $3 == "_" r { print $3; exit }')
    listing=$("$objdump" -d --no-show-raw-insn --disassemble="$symbol" "$program" |
              awk -F '\t' '/^ *[0-9a-f]+:\t/ { text = $2; for (i = 3; i <= NF; i++) text = text " " $i;
                                                gsub(/ +/, " ", text); sub(/ *(#.*)?$/, "", text);
                                                gsub(/<\./, "<", text); print text }')
    printf '%s\n' "$rules" | awk -v r="$routine" '$1 == r { sub(/^[^ ]+ /, ""); print }' > "${TMPDIR:-/tmp}/rules.$$"
    missing=$(printf '%s\n' "$listing" | awk -v rules="${TMPDIR:-/tmp}/rules.$$" '
      BEGIN { while ((getline rule < rules) > 0) want[++n] = rule; at = 1 }
      at <= n && $0 ~ want[at] { at++ }
      END { if (at <= n) print want[at] }')
    rm -f "${TMPDIR:-/tmp}/rules.$$"
    if [ -n "$missing" ]; then
      echo "$program: $routine has no instruction matching '$missing' where expected; its code:"
      printf '%s\n' "$listing" | sed 's/^/    /'
      status=1
    fi
  done
done
[ "$status" = 0 ] && echo "$# programs: the routines in assembly named, the resumption's hand-over in order"
exit "$status"
