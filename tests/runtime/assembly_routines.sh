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
#   assembly_routines.sh CODE OBJDUMP ADDR2LINE NM PROGRAM...
# CODE is the processor's row code (cmake/processor.cmake).  Prints each
# routine that breaks a rule and exits 1 if there is one.
set -u
code=$1 objdump=$2 addr2line=$3 nm=$4
shift 4
status=0

# The instructions, in order, that hand over the frame: "ROUTINE REGEX"
# per line, the regexes matched against the disassembler's instruction
# text with its blanks made single.
expected() {  # CODE FORMAT
  case $1:$2 in
    x86:*x86-64*) printf '%s\n' \
      'ContinueWithFrame ^mov %rsi,%rbp$' 'ContinueWithFrame ^jmp \*%rdi$' \
      'TrapResume ^mov %rbp,%rdi$' 'TrapResume ^call .*<TrapResumeStop>$' ;;
    x86:*) printf '%s\n' \
      'ContinueWithFrame ^mov 0x8\(%esp\),%ebp$' 'ContinueWithFrame ^jmp \*0x4\(%esp\)$' \
      'TrapResume ^mov %ebp,%eax$' 'TrapResume ^push %eax$' 'TrapResume ^call .*<_?TrapResumeStop>$' ;;
    aarch64:*) printf '%s\n' \
      'ContinueWithFrame ^mov x29, x1$' 'ContinueWithFrame ^br x0$' \
      'TrapResume ^mov x0, x29$' 'TrapResume ^bl .*<TrapResumeStop>$' ;;
    arm:*) printf '%s\n' \
      'ContinueWithFrame ^mov fp, r1$' 'ContinueWithFrame ^bx r0$' \
      'TrapResume ^mov r0, fp$' 'TrapResume ^bl .*<TrapResumeStop>$' ;;
    riscv64:*) printf '%s\n' \
      'ContinueWithFrame ^mv s0,a1$' 'ContinueWithFrame ^jr a0$' \
      'TrapResume ^mv a0,s0$' 'TrapResume ^jal.*<TrapResumeStop>$' ;;
    s390x:*) printf '%s\n' \
      'ContinueWithFrame ^lgr %r11,%r3$' 'ContinueWithFrame ^br %r2$' \
      'TrapResume ^lgr %r2,%r11$' 'TrapResume ^brasl %r14,.*<TrapResumeStop>$' ;;
    ppc64le:*) printf '%s\n' \
      'ContinueWithFrame ^mr r31,r4$' 'ContinueWithFrame ^mtctr r3$' 'ContinueWithFrame ^bctr$' \
      'TrapResume ^mr r3,r31$' 'TrapResume ^bl .*<TrapResumeStop(\+0x8)?>$' ;;
    mips64:*) printf '%s\n' \
      'ContinueWithFrame ^move t9,a0$' 'ContinueWithFrame ^move s8,a1$' 'ContinueWithFrame ^jr t9$' \
      'TrapResume ^move a0,s8$' 'TrapResume ^move s8,zero$' 'TrapResume ^jalr t9$' ;;
    *) echo "no rule for $1"; return 1 ;;
  esac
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
  rules=$(expected "$code" "$format") || { echo "$rules"; exit 2; }
  for routine in ContinueWithFrame TrapResume; do
    symbol=$(printf '%s\n' "$symbols" | awk -v r="$routine" '$3 == r || $3 == "_" r { print $3; exit }')
    listing=$("$objdump" -d --no-show-raw-insn --disassemble="$symbol" "$program" |
              awk -F '\t' '/^ *[0-9a-f]+:\t/ { text = $2; for (i = 3; i <= NF; i++) text = text " " $i;
                                                gsub(/ +/, " ", text); sub(/ *(#.*)?$/, "", text); print text }')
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
