# Helpers that keep each folder's CMakeLists.txt to a line or two.

add_library(bf_warnings INTERFACE)
target_compile_options(bf_warnings INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(BF_WERROR)
  target_compile_options(bf_warnings INTERFACE -Werror)
endif()
# GCC 12 reports false -Wmaybe-uninitialized (std::regex, std::function) and -Wrestrict
# (std::string::assign) once optimising; the debug build keeps both.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(bf_warnings INTERFACE $<$<NOT:$<CONFIG:Debug>>:-Wno-maybe-uninitialized -Wno-restrict>)
endif()
# A unity build compiles several sources as one, so GCC takes each source for a header and reports
# its anonymous-namespace types (test fixtures, coroutine frames) as if a header exposed them.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(bf_warnings INTERFACE -Wno-subobject-linkage)
endif()
# Pragmas that quiet GCC-only warnings are unknown to clang (the fuzz build).
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  target_compile_options(bf_warnings INTERFACE -Wno-unknown-warning-option)
endif()

# Precompiled headers: most of a translation unit's compile time is spent parsing the same outside
# headers (the standard library, nlohmann/json, fmt, glm and, in tests, gtest/gmock). They are
# precompiled twice per build tree, once for libraries and tools and once with the test headers, and
# every target reuses one of the two: a precompiled header per target cost as much to build as a
# few sources and 120-160 MB of disk each. Unoptimised builds only: in optimised ones GCC's flow
# warnings (for one, -Wstringop-overflow inside std::string) depend on what the precompiled header
# made visible.
set(bf_pch_default OFF)
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(bf_pch_default ON)
endif()
option(BF_PCH "Precompile the heavy outside headers" ${bf_pch_default})
set(BF_PCH_HEADERS
    <algorithm> <array> <chrono> <cmath> <cstdint> <filesystem> <fstream> <functional> <map>
    <memory> <optional> <set> <sstream> <string> <string_view> <unordered_map> <utility>
    <variant> <vector> <fmt/format.h> <glm/glm.hpp> <nlohmann/json.hpp>)
set(BF_PCH_TEST_HEADERS <gtest/gtest.h> <gmock/gmock.h>)

# GCC rejects a precompiled header when a macro it depends on is defined differently where it is
# used, and -Winvalid-pch with -Werror turns that into an error. The outside libraries add feature
# macros to some targets only (SDL's pkg-config flags, gtest's), so every C++ source gets the same
# set. g++ always defines _GNU_SOURCE, which overrides the feature macros in glibc's headers, so they
# change nothing else.
add_library(bf_pch_flags INTERFACE)
if(BF_PCH)
  target_compile_options(bf_pch_flags INTERFACE
    $<$<COMPILE_LANGUAGE:CXX>:-pthread -D_REENTRANT -D_DEFAULT_SOURCE -D_XOPEN_SOURCE=600>)
  target_link_libraries(bf_pch_flags INTERFACE fmt::fmt)
  set(bf_pch_source ${PROJECT_BINARY_DIR}/bf_pch.cpp)
  # Written only when it differs, so a new configure run rebuilds nothing.
  file(CONFIGURE OUTPUT ${bf_pch_source} CONTENT "// Only hosts the precompiled headers.\n")
  add_library(bf_pch STATIC ${bf_pch_source})
  target_link_libraries(bf_pch PRIVATE bf_pch_flags bf_warnings nlohmann_json::nlohmann_json glm::glm)
  target_precompile_headers(bf_pch PRIVATE ${BF_PCH_HEADERS})
  if(BF_BUILD_TESTS)
    add_library(bf_pch_test STATIC ${bf_pch_source})
    target_link_libraries(bf_pch_test PRIVATE bf_pch_flags bf_warnings nlohmann_json::nlohmann_json glm::glm
                          GTest::gtest GTest::gmock)
    target_precompile_headers(bf_pch_test PRIVATE ${BF_PCH_HEADERS} ${BF_PCH_TEST_HEADERS})
  endif()
endif()

function(bf_precompile target)
  cmake_parse_arguments(P "TEST" "" "SOURCES" ${ARGN})
  bf_isolate_implementations(${target} ${P_SOURCES})
  if(NOT BF_PCH)
    return()
  endif()
  target_link_libraries(${target} PRIVATE bf_pch_flags)
  if(P_TEST)
    target_precompile_headers(${target} REUSE_FROM bf_pch_test)
  else()
    target_precompile_headers(${target} REUSE_FROM bf_pch)
  endif()
endfunction()

# A single-header library's implementation (stb) uses SSE intrinsics that GCC rejects at -O0 once
# the intrinsics headers come from a precompiled header, and defines static helpers and macros that
# must not meet other sources: such a source is compiled on its own.
function(bf_isolate_implementations target)
  foreach(src ${ARGN})
    file(STRINGS ${src} implementation REGEX "^#define [A-Z_]+_IMPLEMENTATION")
    if(implementation)
      set_source_files_properties(${src} TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON
                                  SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# Adds every direct sub-folder of the current folder that has a CMakeLists.txt.
function(bf_add_subdirs)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# bf_module(NAME [DEPS target...] [PRIVATE_DEPS target...])
# A static library of every .cpp below the current folder (header-only when there are none).
# Sub-folders with their own CMakeLists.txt are separate modules and are left out.
function(bf_module name)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE sub_lists ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(sub ${sub_lists})
    get_filename_component(sub_dir ${sub} DIRECTORY)
    list(FILTER srcs EXCLUDE REGEX "^${sub_dir}/")
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_DEPS} PRIVATE bf_warnings ${M_PRIVATE_DEPS})
    bf_precompile(${name} SOURCES ${srcs})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# bf_test(NAME DEPS target... [LABELS label...])
# One GoogleTest executable of the .cpp files in the current folder; each test is its own CTest entry.
function(bf_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "DEPS;LABELS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    message(STATUS "${name}: no test sources yet")
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_DEPS} bf_test_support GTest::gtest GTest::gmock GTest::gtest_main bf_warnings)
  bf_precompile(${name} TEST SOURCES ${srcs})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set(props TIMEOUT ${T_TIMEOUT})
  if(T_LABELS)
    list(APPEND props LABELS "${T_LABELS}")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ${props})
  # tests/support/TestEnvironment.cpp gives every test process its surroundings.
endfunction()

# bf_tool(NAME [DEPS target...]): an executable of the .cpp files in the current folder.
function(bf_tool name)
  cmake_parse_arguments(X "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${X_DEPS} bf_warnings)
  bf_precompile(${name} SOURCES ${srcs})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
endfunction()
