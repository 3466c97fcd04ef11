# The layers of the program, from the bottom up: each folder may include itself and the
# folders listed after it, nothing else. The libraries link the same way (each folder's
# CMakeLists.txt), and the layer check below turns a wrong-way include into a build error
# with a message that names the file, the include and what its layer may use.
#
#   folder            may include                                          Qt
set(TESSEL_LAYERS
  "platform         |                                                      |no"
  "dialogs          | platform                                             |yes"
  "model            | platform                                             |no"
  "vsgen            | platform model                                       |no"
  "hewgen           | platform model                                       |no"
  "srcgen           | platform model                                       |no"
  "cmakegen         | platform model                                       |no"
  "generation       | platform model vsgen hewgen srcgen cmakegen          |no"
  "cli              | platform model vsgen hewgen srcgen cmakegen generation |no"
  "res              | platform dialogs                                     |yes"
  "ui               | platform dialogs model res                           |yes"
  "window           | platform dialogs model generation res ui             |yes"
)

# Every product source of the layers: tests, test support and the `testing` folders
# may reach further up (a test of a writer may run the whole generation), so they are
# left out.
set(layer_sources "")
foreach(row IN LISTS TESSEL_LAYERS)
  string(REGEX REPLACE " *\\|.*" "" folder "${row}")
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "(Test|TestSupport)\\.(h|cpp)$")
  list(APPEND layer_sources ${sources})
endforeach()

list(JOIN TESSEL_LAYERS "\n" layer_table)
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/layers.txt CONTENT "${layer_table}\n")
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/layers.checked
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR}
          -DLAYERS_FILE=${CMAKE_CURRENT_BINARY_DIR}/layers.txt
          -DSTAMP=${CMAKE_CURRENT_BINARY_DIR}/layers.checked
          -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/CheckLayers.cmake
  DEPENDS ${layer_sources} ${CMAKE_CURRENT_SOURCE_DIR}/cmake/CheckLayers.cmake
          ${CMAKE_CURRENT_BINARY_DIR}/layers.txt
  COMMENT "Checking the includes of every layer"
  VERBATIM)
add_custom_target(tessel_layer_check DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/layers.checked)

# tessel_layer(TARGET [sources...]): the library of one layer, compiled only after the
# layer check has passed.
function(tessel_layer target)
  add_library(${target} STATIC ${ARGN})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  add_dependencies(${target} tessel_layer_check)
endfunction()

# How test code is compiled: without optimisation, and with GoogleTest's headers
# precompiled. Code generation for the test bodies at the build's -O2 took most of the
# time of a build; the program's code that the tests run keeps the build's flags. The
# plain test binaries share one precompiled header; each Qt test binary has its own, with
# Qt's widget headers, since Qt's test library defines a macro of its own folder in each
# (QT_TESTCASE_BUILDDIR), which a shared one would not match.
function(tessel_test_compile_options target qt)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -O0)
  endif()
  set(headers <gmock/gmock.h> <gtest/gtest.h> <filesystem> <map> <optional> <string> <vector>)
  if(qt)
    target_precompile_headers(${target} PRIVATE ${headers} <QApplication> <QWidget>)
    return()
  endif()
  get_property(first GLOBAL PROPERTY tessel_test_pch)
  if(first)
    target_precompile_headers(${target} REUSE_FROM ${first})
  else()
    target_precompile_headers(${target} PRIVATE ${headers})
    set_property(GLOBAL PROPERTY tessel_test_pch ${target})
  endif()
endfunction()

# tessel_tests(TARGET SOURCES... LINK libraries... [QT [PLATFORM platform]]
#              [ORDINARY_BUILD_ONLY]): one GoogleTest binary. QT runs it on the offscreen
# platform with a QApplication (the framework's test main); PLATFORM gives the platform
# with its options instead (a screen of another size). ORDINARY_BUILD_ONLY leaves it out
# of the sanitizer build (TESSEL_SANITIZER_BUILD, scripts/sanitize): tests whose time goes
# to real processes and real tools, or to code the sanitizers have nothing to find in.
function(tessel_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "QT;ORDINARY_BUILD_ONLY" "PLATFORM" "SOURCES;LINK")
  if(NOT TESSEL_BUILD_TESTS OR (arg_ORDINARY_BUILD_ONLY AND TESSEL_SANITIZER_BUILD))
    return()
  endif()
  add_executable(${target} ${arg_SOURCES})
  tessel_test_compile_options(${target} "${arg_QT}")
  if(arg_QT)
    if(NOT arg_PLATFORM)
      set(arg_PLATFORM offscreen)
    endif()
    target_link_libraries(${target} PRIVATE ${arg_LINK} tessel_test_support
                          tessel_dialogs_testing GTest::gmock)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=${arg_PLATFORM})
  else()
    target_link_libraries(${target} PRIVATE ${arg_LINK} tessel_test_support
                          GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST)
  endif()
endfunction()
