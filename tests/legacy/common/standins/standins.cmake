# What the older data reads of the gauge, as weak stand-ins for the programs
# that link the data without it (its tests and fuzz programs); included by
# each folder that links it, so the fuzz-only build has it too.
if(NOT TARGET legacy_common_standins)
  add_library(legacy_common_standins OBJECT ${CMAKE_CURRENT_LIST_DIR}/simreads_standins.cpp)
  target_include_directories(legacy_common_standins PUBLIC ${PROJECT_SOURCE_DIR})
  skh_warnings(legacy_common_standins)
endif()
