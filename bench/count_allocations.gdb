# Counts the heap requests of a run, before main (the C library's start-up)
# and from main to exit.  run.sh passes the run line; valgrind cannot see the
# heap of a static executable, gdb can.
set pagination off
set confirm off
set $inMain = 0
set $startCount = 0
set $startBytes = 0
set $mainCount = 0
set $mainBytes = 0
break main
commands
  silent
  set $inMain = 1
  continue
end
break malloc
commands
  silent
  if $inMain
    set $mainCount = $mainCount + 1
    set $mainBytes = $mainBytes + $rdi
  else
    set $startCount = $startCount + 1
    set $startBytes = $startBytes + $rdi
  end
  continue
end
break calloc
commands
  silent
  if $inMain
    set $mainCount = $mainCount + 1
    set $mainBytes = $mainBytes + $rdi * $rsi
  else
    set $startCount = $startCount + 1
    set $startBytes = $startBytes + $rdi * $rsi
  end
  continue
end
break realloc
commands
  silent
  if $inMain
    set $mainCount = $mainCount + 1
    set $mainBytes = $mainBytes + $rsi
  else
    set $startCount = $startCount + 1
    set $startBytes = $startBytes + $rsi
  end
  continue
end
