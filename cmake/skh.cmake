# Shared build helpers. Every library and test target globs its own folder so
# adding a source file never needs a CMake edit.

set(SKH_WARNINGS -Wall -Wextra)
set(SKH_SAN_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)

if(SKH_SANITIZE)
  add_compile_options(${SKH_SAN_FLAGS})
  add_link_options(${SKH_SAN_FLAGS})
endif()

function(skh_warnings target)
  target_compile_options(${target} PRIVATE ${SKH_WARNINGS})
endfunction()

# Adds the CMakeLists of each listed sub folder of `parent` that has one.
macro(skh_subdirs parent)
  foreach(_d ${ARGN})
    if(EXISTS ${PROJECT_SOURCE_DIR}/${parent}/${_d}/CMakeLists.txt)
      add_subdirectory(${parent}/${_d})
    endif()
  endforeach()
endmacro()

# skh_library(<name> [DEPS libs...]): a static library of the folder's *.cpp.
function(skh_library name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _srcs)
    # A folder with headers only still gives a linkable library.
    set(_empty ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${_empty} "")
    set(_srcs ${_empty})
  endif()
  add_library(${name} STATIC ${_srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  skh_warnings(${name})
endfunction()

# skh_test(<name> [DEPS libs...]): one GoogleTest program of the folder's *.cpp.
function(skh_test name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _srcs)
    return()
  endif()
  add_executable(${name} ${_srcs})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    SKH_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    SKH_BINARY_DIR="${PROJECT_BINARY_DIR}"
    SKH_CORPUS_DIR="${PROJECT_SOURCE_DIR}/../shared/corpus")
  skh_warnings(${name})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60)
endfunction()
