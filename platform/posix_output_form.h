// The form in which the POSIX backend hands text to standard output and
// standard error.  The program's texts are Windows-1252 bytes; a terminal
// shows them as its locale's character set reads them, and today that is
// UTF-8, which has no letter for a lone 0xE9.  So a terminal whose locale is
// UTF-8 is given the characters the bytes stand for, in UTF-8, as a Windows
// console is given them in UTF-16.  Pipes, files, the null device and
// terminals in other locales get the bytes as they are.
//
// Decided once, at start-up: the environment is read for nothing else, and
// only when the descriptor is a terminal.
#pragma once

// Looks at descriptors 1 and 2 (isatty) and, for a terminal, at the locale.
void PosixChooseOutputForm();

// Which of descriptors 0, 1 and 2 take UTF-8, and whether any does: set by
// PosixChooseOutputForm.  Most runs write to no terminal, and every line
// asks.
extern bool PosixUtf8Output[3];
extern bool PosixAnyUtf8Output;

// True when writes to `descriptor` go out as UTF-8.
inline bool PosixWritesUtf8(int descriptor) {
  return PosixAnyUtf8Output && static_cast<unsigned>(descriptor) <= 2 && PosixUtf8Output[descriptor];
}

// The character set of the locale that the environment names for
// characters, resolved as the C library does (LC_ALL, else LC_CTYPE, else
// LANG; the first one set and not empty), taken from the name alone: the
// part after '.' and before '@', case and '-' or '_' aside.  True for "utf8".
bool PosixLocaleIsUtf8();
