# Project conventions for modules, tests and benchmarks.
#
# sl_module(<name> [DEPS <targets>...])
#   Builds every .cpp under the calling folder (recursively) into the static library sl_<name>.
#   Headers are included from src/: #include "platform/engine/core/GameObject.h".
# sl_unit_test(<name> [DEPS <targets>...] [LABELS <labels>...])
#   Builds every .cpp under the calling folder into the test program test_<name>, registered
#   with ctest through gtest_discover_tests.

set(SL_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter -Wno-missing-field-initializers)

function(sl_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(sl_${name} STATIC ${sources})
  target_include_directories(sl_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(sl_${name} PRIVATE ${SL_WARNINGS})
  target_link_libraries(sl_${name} PUBLIC ${ARG_DEPS})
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
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}"
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
endfunction()
