# Shared build helpers. Every library and test target globs its own folder so
# adding a source file never needs a CMake edit.

set(SKH_WARNINGS -Wall -Wextra)
set(SKH_SAN_FLAGS -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)

if(SKH_SANITIZE)
  add_compile_options(${SKH_SAN_FLAGS})
  add_link_options(${SKH_SAN_FLAGS})
endif()

# The fuzz build: every library carries the fuzzer's coverage and both
# sanitizers; only the fuzz programs link the fuzzer's main.
set(SKH_FUZZ_SAN -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
if(SKH_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "SKH_FUZZ needs clang (the fuzz preset sets it)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link ${SKH_FUZZ_SAN})
  add_link_options(${SKH_FUZZ_SAN})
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
  # The engine's subsystems call one another both ways; repeat the cycle on
  # the link line so an object pulled in late still finds its callees.
  set_property(TARGET ${name} PROPERTY LINK_INTERFACE_MULTIPLICITY 4)
  skh_warnings(${name})
endfunction()

# Programs built on the engine take the device program's forms of the
# simulator readers unless they ask for another build's (GAUGE_FORM); the
# engine libraries themselves hold none (engine/simlink/device).
function(_skh_device_form out)
  set(_deps ${ARGN})
  set(_wants OFF)
  foreach(_d ${_deps})
    if(_d MATCHES "^(engine_|module_core|vexu_shell)")
      set(_wants ON)
    endif()
  endforeach()
  if(_wants AND TARGET engine_simlink_device_form)
    list(APPEND _deps engine_simlink_device_form)
  endif()
  set(${out} ${_deps} PARENT_SCOPE)
endfunction()

# skh_test(<name> [DEPS libs...]): one GoogleTest program of the folder's *.cpp.
# TIMEOUT seconds raises the default limit for programs that fly whole flights.
function(skh_test name)
  cmake_parse_arguments(A "GAUGE_FORM" "TIMEOUT" "DEPS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _srcs)
    return()
  endif()
  if(NOT A_GAUGE_FORM)
    _skh_device_form(A_DEPS ${A_DEPS})
  endif()
  add_executable(${name} ${_srcs})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    SKH_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    SKH_BINARY_DIR="${PROJECT_BINARY_DIR}"
    SKH_CORPUS_DIR="${PROJECT_SOURCE_DIR}/../shared/corpus")
  skh_warnings(${name})
  set(_props)
  if(A_TIMEOUT)
    set(_props PROPERTIES TIMEOUT ${A_TIMEOUT})
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    ${_props})
endfunction()

# ---------------------------------------------------------------- simulator modules
# Gauges and add-on modules are shared objects that simhost opens with
# dlopen. They take the platform stand-ins (world, client interface, panel
# services, sound, FSUIPC, Windows layer) from the host process, so there is
# one world and one virtual clock; a module never carries its own copy.
set(SKH_HOST_LIBS platform_win platform_sim platform_panel platform_fsuipc platform_sound platform_input)

# Collects the library targets reachable from `items`, leaving out the host
# libraries and everything only they pull in. Non-target items (system
# libraries, flags) go to `out_other`.
function(_skh_module_deps out_targets out_other)
  set(_todo ${ARGN})
  set(_seen)
  set(_targets)
  set(_other)
  while(_todo)
    list(POP_FRONT _todo _it)
    if(_it IN_LIST _seen)
      continue()
    endif()
    list(APPEND _seen ${_it})
    if(_it IN_LIST SKH_HOST_LIBS)
      continue()
    endif()
    if(NOT TARGET ${_it})
      if(NOT _it MATCHES "^\\$<")
        list(APPEND _other ${_it})
      endif()
      continue()
    endif()
    get_target_property(_type ${_it} TYPE)
    get_target_property(_imported ${_it} IMPORTED)
    if(_imported OR _type STREQUAL "SHARED_LIBRARY")
      list(APPEND _other ${_it})
      continue()
    endif()
    if(_type STREQUAL "STATIC_LIBRARY" OR _type STREQUAL "OBJECT_LIBRARY")
      list(APPEND _targets ${_it})
    endif()
    get_target_property(_deps ${_it} INTERFACE_LINK_LIBRARIES)
    if(_deps)
      foreach(_d ${_deps})
        # Private deps of static libraries show up as $<LINK_ONLY:x>.
        if(_d MATCHES "^\\$<LINK_ONLY:(.+)>$")
          set(_d ${CMAKE_MATCH_1})
        endif()
        list(APPEND _todo ${_d})
      endforeach()
    endif()
  endwhile()
  set(${out_targets} ${_targets} PARENT_SCOPE)
  set(${out_other} ${_other} PARENT_SCOPE)
endfunction()

# skh_module(<name> SOURCES files... [DEPS libs...] [OUTPUT_NAME n]):
# a gauge or add-on module for simhost. The static libraries of DEPS are
# linked in except the host libraries (SKH_HOST_LIBS), whose symbols are left
# undefined and resolve from the host when it opens the module. The file is
# <OUTPUT_NAME or name>.so without a "lib" prefix, so a module list entry
# "X\X.dll" finds it as "X.so" beside that path.
function(skh_module name)
  cmake_parse_arguments(A "" "OUTPUT_NAME" "SOURCES;DEPS" ${ARGN})
  add_library(${name} MODULE ${A_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "" POSITION_INDEPENDENT_CODE ON)
  if(A_OUTPUT_NAME)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${A_OUTPUT_NAME})
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  _skh_module_deps(_libs _other ${A_DEPS})
  # Usage requirements of the direct dependencies and the host libraries,
  # without linking the host ones.
  foreach(_t ${A_DEPS} ${SKH_HOST_LIBS})
    if(TARGET ${_t})
      target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:${_t},INTERFACE_INCLUDE_DIRECTORIES>)
      target_compile_definitions(${name} PRIVATE $<TARGET_PROPERTY:${_t},INTERFACE_COMPILE_DEFINITIONS>)
    endif()
  endforeach()
  if(_libs)
    set(_files)
    foreach(_t ${_libs})
      list(APPEND _files $<TARGET_FILE:${_t}>)
      add_dependencies(${name} ${_t})
    endforeach()
    # Static libraries in any order: the group resolves their cross references.
    target_link_libraries(${name} PRIVATE -Wl,--start-group ${_files} -Wl,--end-group)
  endif()
  foreach(_t ${SKH_HOST_LIBS})
    if(TARGET ${_t})
      add_dependencies(${name} ${_t})
    endif()
  endforeach()
  if(_other)
    target_link_libraries(${name} PRIVATE ${_other})
  endif()
  skh_warnings(${name})
endfunction()

# skh_module_host(<executable>): lets modules opened by the program resolve
# the host libraries from it. Every object of those libraries is linked in
# (a module may call what the program itself never does) and exported.
function(skh_module_host target)
  set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
  set(_whole)
  foreach(_t ${SKH_HOST_LIBS})
    if(TARGET ${_t})
      list(APPEND _whole $<TARGET_FILE:${_t}>)
      add_dependencies(${target} ${_t})
      target_link_libraries(${target} PRIVATE ${_t})
    endif()
  endforeach()
  target_link_options(${target} PRIVATE LINKER:--whole-archive ${_whole} LINKER:--no-whole-archive)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${_whole})
endfunction()

# ---------------------------------------------------------------- fuzz targets
# skh_fuzz(<name> SOURCES files... [DEPS libs...] [SEEDS dirs...]): a
# libFuzzer program, built only by clang. The target `fuzz` builds them all;
# <build>/fuzz_targets.txt lists each program with its seed folders, one
# line each, for .ci/fuzz. Seed folders that do not exist are left out when
# the run starts.
function(skh_fuzz name)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  cmake_parse_arguments(A "GAUGE_FORM" "" "SOURCES;DEPS;SEEDS" ${ARGN})
  if(NOT A_GAUGE_FORM)
    _skh_device_form(A_DEPS ${A_DEPS})
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    SKH_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    SKH_CORPUS_DIR="${PROJECT_SOURCE_DIR}/../shared/corpus")
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer ${SKH_FUZZ_SAN})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer ${SKH_FUZZ_SAN})
  skh_warnings(${name})
  if(NOT TARGET fuzz)
    add_custom_target(fuzz)
  endif()
  add_dependencies(fuzz ${name})
  string(REPLACE ";" " " _seeds "${A_SEEDS}")
  set_property(GLOBAL APPEND PROPERTY SKH_FUZZ_LINES "$<TARGET_FILE:${name}> ${_seeds}")
endfunction()

function(skh_fuzz_manifest)
  get_property(_lines GLOBAL PROPERTY SKH_FUZZ_LINES)
  if(_lines)
    list(JOIN _lines "\n" _text)
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzz_targets.txt CONTENT "${_text}\n")
  endif()
endfunction()
