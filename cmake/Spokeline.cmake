# Project conventions for modules, tests and benchmarks.
#
# sl_module(<name> [DEPS <targets>...])
#   Builds every .cpp under the calling folder (recursively) into the static library sl_<name>.
#   Headers are included from src/: #include "platform/engine/core/GameObject.h".
# sl_unit_test(<name> [DEPS <targets>...] [LABELS <labels>...])
#   Builds every .cpp under the calling folder into the test program test_<name>, registered
#   with ctest through gtest_discover_tests.

set(SL_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter -Wno-missing-field-initializers)

# Precompiled headers: the JSON library is read by about half of the game's sources and GoogleTest
# by every test source, a couple of seconds each time. One header is built per kind and reused by
# every library (sl_lib_pch) or every test program (sl_test_pch); the donors are empty object
# libraries with the same flags. SL_PCH=OFF builds without them (e.g. to check that every source
# includes what it uses).
option(SL_PCH "precompile the heavy common headers" ON)
set(SL_LIB_PCH_HEADERS <nlohmann/json.hpp> <string> <vector> <map> <memory> <functional>)
set(SL_LIB_PCH_LIBS nlohmann_json::nlohmann_json)
set(SL_TEST_PCH_HEADERS <gtest/gtest.h> ${SL_LIB_PCH_HEADERS})
set(SL_TEST_PCH_LIBS GTest::gtest ${SL_LIB_PCH_LIBS})

# sl_use_pch(<target> <donor> HEADERS <headers>... LIBS <libraries>...): <target> reuses <donor>'s
# header, made on first use with <target>'s own definitions and the libraries whose headers it holds.
# A header made with a macro its user lacks is not taken (the compiler then reads the headers as
# usual): so the donor links nothing else, e.g. fmt, whose FMT_SHARED half the users do not have.
function(sl_use_pch target donor)
  cmake_parse_arguments(ARG "" "" "HEADERS;LIBS" ${ARGN})
  if(NOT SL_PCH)
    return()
  endif()
  if(NOT TARGET ${donor})
    set(source ${CMAKE_BINARY_DIR}/pch/${donor}.cpp)
    if(NOT EXISTS ${source})
      file(WRITE ${source} "// The precompiled header's donor: no code of its own.\n")
    endif()
    add_library(${donor} OBJECT ${source})
    target_compile_options(${donor} PRIVATE ${SL_WARNINGS})
    get_target_property(definitions ${target} COMPILE_DEFINITIONS)
    if(definitions)
      target_compile_definitions(${donor} PRIVATE ${definitions})
    endif()
    target_link_libraries(${donor} PRIVATE ${ARG_LIBS})
    target_precompile_headers(${donor} PRIVATE ${ARG_HEADERS})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${donor})
endfunction()

function(sl_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(sl_${name} STATIC ${sources})
  target_include_directories(sl_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(sl_${name} PRIVATE ${SL_WARNINGS})
  target_link_libraries(sl_${name} PUBLIC ${ARG_DEPS})
  sl_use_pch(sl_${name} sl_lib_pch HEADERS ${SL_LIB_PCH_HEADERS} LIBS ${SL_LIB_PCH_LIBS})
endfunction()

function(sl_unit_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(test_${name} ${sources})
  target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_compile_options(test_${name} PRIVATE ${SL_WARNINGS})
  target_compile_definitions(test_${name} PRIVATE
    SL_SOURCE_DIR="${CMAKE_SOURCE_DIR}" SL_BINARY_DIR="${CMAKE_BINARY_DIR}")
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  sl_use_pch(test_${name} sl_test_pch HEADERS ${SL_TEST_PCH_HEADERS} LIBS ${SL_TEST_PCH_LIBS})
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}"
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
endfunction()
