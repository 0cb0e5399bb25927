# Text streams on the standard handles.  No backend is linked here: the
# program links its system's, the tests the scripted one.
add_library(stakecalc_streams STATIC
  stream_transfer.cpp
  stream_put.cpp
  stream_write.cpp
  stream_read.cpp
  standard_streams.cpp)
target_include_directories(stakecalc_streams PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(stakecalc_streams PRIVATE stakecalc_conversions stakecalc_program_flags)
