# One static library per folder under src/, and one test executable per folder
# under tests/. Sources are picked up by glob so that adding a file needs no
# edit here.

# Sources of a target (relative to the folder) that are compiled on their own instead of in a
# unity batch: those with a file-local name or a macro that clashes with a neighbour's.
# scripts/unity-clashes finds them and prints this call.
function(trellane_unity_alone target)
  foreach(file ${ARGN})
    if(NOT IS_ABSOLUTE "${file}")
      set(file "${CMAKE_CURRENT_SOURCE_DIR}/${file}")
    endif()
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR "trellane_unity_alone(${target}): no file ${file}")
    endif()
    set_source_files_properties("${file}" TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()

function(trellane_library name)
  # RECURSE: a folder whose sources sit in subfolders of their own (the browser).
  cmake_parse_arguments(ARG "RECURSE" "" "DEPS" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  else()
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  if(NOT sources)
    # A folder whose first source is still being written: headers only until then.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# The own code of a test program or benchmark in the sanitizer and thread-checked builds: without
# optimisation and without the fuzzer's coverage. The libraries under test keep both (the tests
# still run them at -O1 under every sanitizer, and the fuzz drivers keep their coverage), and this
# code, about half of the tree, then compiles in half the time.
function(trellane_sanitized_test_code target)
  if(TRELLANE_SANITIZE OR TRELLANE_TSAN)
    target_compile_options(${target} PRIVATE -O0)
  endif()
  if(TRELLANE_FUZZ)
    target_compile_options(${target} PRIVATE -fno-sanitize=fuzzer-no-link)
  endif()
endfunction()

function(trellane_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  # GoogleTest's headers dominate the compile time of small test files.
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <string> <vector> <map> <memory>)
  trellane_sanitized_test_code(${name})
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1")
  # After the discovered tests: the longest of them start first.
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${PROJECT_SOURCE_DIR}/tests/long_tests.cmake")
endfunction()
