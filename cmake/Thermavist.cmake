# Helpers to declare the project's targets with explicit source lists.
#
#   tv_add_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
#   tv_add_test(<name> SOURCES ... [DEPS ...] [ENV ...])
#   tv_add_fuzzer(<name> SOURCES ... [DEPS ...])
#   tv_add_benchmark(<name> SOURCES ... [DEPS ...])
#
# Every target gets the project's warnings and, when enabled, sanitizers.

find_program(TV_CCACHE ccache)
if(TV_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_C_COMPILER_LAUNCHER "${TV_CCACHE}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${TV_CCACHE}")
endif()

set(TV_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer
                       -fno-sanitize-recover=undefined)

function(tv_apply_common target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
                                           -Wnon-virtual-dtor -Wno-missing-field-initializers)
  if(TV_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(TV_SANITIZE)
    target_compile_options(${target} PRIVATE ${TV_SANITIZER_FLAGS})
    target_link_options(${target} PRIVATE ${TV_SANITIZER_FLAGS})
  endif()
  if(TV_BUILD_FUZZ)
    # Libraries are instrumented for coverage; only fuzz targets link the fuzzer main.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# A subsystem library: include/ is public, src/ is private.
function(tv_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  add_library(thermavist::${name} ALIAS ${name})
  target_include_directories(${name}
    PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/include"
    PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  tv_apply_common(${name})
endfunction()

# A GoogleTest (or QTest) executable registered with ctest. GoogleTest executables
# are discovered test by test; pass QTEST for a QTest executable (one ctest entry).
function(tv_add_test name)
  cmake_parse_arguments(ARG "QTEST" "" "SOURCES;DEPS;ENV" ${ARGN})
  if(NOT TV_BUILD_TESTS)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  tv_apply_common(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  target_compile_definitions(${name} PRIVATE
    TV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TV_APP_DIR="${TV_APP_DIR}/")
  set(env QT_QPA_PLATFORM=offscreen ${ARG_ENV})
  if(ARG_QTEST)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} Qt6::Test)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
  else()
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
    include(GoogleTest)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${env}")
  endif()
endfunction()

# A parser fuzz target. Under TV_BUILD_FUZZ (clang) it is a libFuzzer binary;
# otherwise it links a small replay main so that ctest can run the seed corpus
# fuzz/corpus/<name>/ through the same entry point under the sanitizers.
# SEEDS names other targets' corpora (or, with a '/', folders of the source
# tree) that are replayed too and that fuzzing starts from.
function(tv_add_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;SEEDS" ${ARGN})
  set(corpora)
  foreach(corpus_name ${name} ${ARG_SEEDS})
    if(corpus_name MATCHES "/")
      set(corpus "${PROJECT_SOURCE_DIR}/${corpus_name}")
    else()
      set(corpus "${PROJECT_SOURCE_DIR}/fuzz/corpus/${corpus_name}")
    endif()
    if(EXISTS "${corpus}")
      list(APPEND corpora "${corpus}")
    endif()
  endforeach()
  if(TV_BUILD_FUZZ)
    add_executable(${name} ${ARG_SOURCES})
    tv_apply_common(${name})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
    if(TV_BUILD_TESTS AND corpora)
      add_test(NAME ${name}.corpus COMMAND ${name} -runs=0 ${corpora})
    endif()
  elseif(TV_BUILD_TESTS)
    add_executable(${name}_replay ${ARG_SOURCES} "${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp")
    tv_apply_common(${name}_replay)
    target_link_libraries(${name}_replay PRIVATE ${ARG_DEPS})
    set_target_properties(${name}_replay PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
    if(corpora)
      add_test(NAME ${name}.corpus COMMAND ${name}_replay ${corpora})
    endif()
  endif()
endfunction()

# A Google Benchmark program; run it by hand (see bench/README.md).
function(tv_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT TV_BUILD_BENCH)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  tv_apply_common(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
endfunction()

# `format-check` fails when a tracked C++ file differs from clang-format's output;
# `format` rewrites them.
function(tv_add_format_check)
  find_program(TV_CLANG_FORMAT NAMES clang-format clang-format-14)
  if(NOT TV_CLANG_FORMAT)
    return()
  endif()
  add_custom_target(format-check
    COMMAND "${PROJECT_SOURCE_DIR}/scripts/check-format" "${TV_CLANG_FORMAT}"
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" VERBATIM)
  add_custom_target(format
    COMMAND "${PROJECT_SOURCE_DIR}/scripts/check-format" --fix "${TV_CLANG_FORMAT}"
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" VERBATIM)
endfunction()
