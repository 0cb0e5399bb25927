# The architectures debian/control promises are the ones the build knows:
# the Architecture field of CONTROL's binary package names, in any order,
# each DEBIAN name of TABLE's rows (cmake/processor.cmake, read by its own
# functions) and nothing else.  Fails naming what one has and the other
# lacks.
#   cmake -DCONTROL=debian/control -DTABLE=cmake/processor.cmake -P debian_architectures.cmake
include(${TABLE})
stakecalc_processor_names(_processors)
set(_table "")
foreach(_processor IN LISTS _processors)
  stakecalc_processor_fact(${_processor} DEBIAN _debian)
  list(APPEND _table ${_debian})
endforeach()

# The binary package's stanza: the first field named Architecture after
# its Package field, with its continuation lines.
file(STRINGS ${CONTROL} _lines)
set(_field "")
set(_state source)
foreach(_line IN LISTS _lines)
  if(_state STREQUAL source AND _line MATCHES "^Package:")
    set(_state package)
  elseif(_state STREQUAL package AND _line MATCHES "^Architecture:(.*)$")
    set(_field "${CMAKE_MATCH_1}")
    set(_state field)
  elseif(_state STREQUAL field AND _line MATCHES "^[ \t]+([^#].*)$")
    string(APPEND _field " ${CMAKE_MATCH_1}")
  elseif(_state STREQUAL field)
    break()
  endif()
endforeach()
string(STRIP "${_field}" _field)
string(REGEX REPLACE "[ \t]+" ";" _control "${_field}")

set(_unknown ${_control})
list(REMOVE_ITEM _unknown ${_table})
set(_unnamed ${_table})
list(REMOVE_ITEM _unnamed ${_control})
if(_control STREQUAL "" OR _unknown OR _unnamed)
  list(JOIN _unknown " " _unknown)
  list(JOIN _unnamed " " _unnamed)
  message(FATAL_ERROR "Architecture: ${_field}\n"
    "  named but no row of the table: ${_unknown}\n"
    "  a row's but not named: ${_unnamed}")
endif()
list(LENGTH _table _count)
message(STATUS "Architecture names the ${_count} processors of the table: ${_field}")
