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

# tessel_tests(TARGET SOURCES... LINK libraries... [QT [PLATFORM platform]]): one GoogleTest
# binary. QT runs it on the offscreen platform with a QApplication (the framework's test
# main); PLATFORM gives the platform with its options instead (a screen of another size).
function(tessel_tests target)
  if(NOT TESSEL_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "QT" "PLATFORM" "SOURCES;LINK")
  add_executable(${target} ${arg_SOURCES})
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
