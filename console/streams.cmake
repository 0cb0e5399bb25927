# Text streams on the standard handles.  No backend is linked here: the
# program links its system's, the tests the scripted one.
stakecalc_module(streams SOURCES
  stream_transfer.cpp
  stream_write.cpp
  stream_read.cpp
  standard_streams.cpp)
stakecalc_program_variant(stakecalc_streams STATIC MODULES streams LIBRARIES stakecalc_conversions)
