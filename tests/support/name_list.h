// A processor's list of names (tests/support/processor_NAME.h): the trap
// cases it raises, the faults it raises that the filter declines, its
// floating-point units.  Each list names rows of a table, and where the
// list meets its table a static_assert holds each name to it, so that a
// misspelt or stale name fails to compile instead of matching nothing.
#pragma once

struct NameList {
  const char* names[16];  // the rest null
};

constexpr bool SameName(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) ++a, ++b;
  return *a == *b;
}

constexpr bool Lists(const NameList& list, const char* name) {
  for (const char* listed : list.names)
    if (listed != nullptr && SameName(listed, name)) return true;
  return false;
}

// True when a row of `table` (a table of records with a name, or a list)
// has the name.
template <typename Table>
constexpr bool RowNamed(const Table& table, const char* name) {
  for (const auto& row : table)
    if (SameName(row.name, name)) return true;
  return false;
}
constexpr bool RowNamed(const NameList& list, const char* name) { return Lists(list, name); }

// True when each name of `list` names a row of one of `tables`.
template <typename... Tables>
constexpr bool EachNamedIn(const NameList& list, const Tables&... tables) {
  for (const char* listed : list.names)
    if (listed != nullptr && !(RowNamed(tables, listed) || ...)) return false;
  return true;
}
