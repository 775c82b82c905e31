# Shared compile settings and the small helpers every folder's CMakeLists.txt uses.

add_library(parcelora_warnings INTERFACE)
target_compile_options(parcelora_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow)
if(PARCELORA_WERROR)
  target_compile_options(parcelora_warnings INTERFACE -Werror)
endif()

if(PARCELORA_SANITIZE AND PARCELORA_TSAN)
  message(FATAL_ERROR "PARCELORA_SANITIZE and PARCELORA_TSAN exclude each other: use two build folders")
endif()
if(PARCELORA_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
  # Asio wraps every handler call in a memory fence, which ThreadSanitizer cannot follow (GCC
  # refuses to compile it). Its scheduler hands handlers between threads under a mutex, which the
  # sanitizer does follow, so without the fence it sees the ordering the program relies on.
  add_compile_definitions(BOOST_ASIO_DISABLE_FENCED_BLOCK)
endif()

# The sanitizers' instrumentation makes GCC's flow analysis report false "may be used
# uninitialized" warnings inside library headers (Beast's parser among them).
if((PARCELORA_SANITIZE OR PARCELORA_TSAN) AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(parcelora_warnings INTERFACE -Wno-maybe-uninitialized)
endif()
if(PARCELORA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Fuzz builds instrument every library for coverage, so the fuzzers see inside them.
if(PARCELORA_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined)
endif()

find_package(Threads REQUIRED)

# parcelora_unoptimised_when_sanitized(<target>): in the sanitized builds, compiles the target at -O0.
# For the tests' own code and their helpers: it does little work at run time, and instrumented code
# compiles in half the time or less without the optimiser. The code under test stays at its level.
function(parcelora_unoptimised_when_sanitized target)
  if(PARCELORA_SANITIZE OR PARCELORA_TSAN)
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

# parcelora_library(NAME <target> DIR <folder> [DEPS ...] [PRIVATE_DEPS ...])
# A static library of every .cpp below DIR; headers are included as "folder/Name.h" from the repository root.
function(parcelora_library)
  cmake_parse_arguments(ARG "" "NAME;DIR" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  add_library(${ARG_NAME} STATIC ${sources})
  target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS} PRIVATE parcelora_warnings ${ARG_PRIVATE_DEPS})
endfunction()

set(PARCELORA_TEST_PRECOMPILED
  <gmock/gmock.h> <gtest/gtest.h>
  <algorithm> <array> <chrono> <cstddef> <cstdint> <filesystem> <fstream> <functional> <map> <memory>
  <optional> <set> <span> <sstream> <string> <string_view> <unordered_map> <utility> <vector>)

# parcelora_test(NAME <target> DIR <folder> [DEPS ...]): one GoogleTest executable of every .cpp below DIR.
function(parcelora_test)
  cmake_parse_arguments(ARG "" "NAME;DIR" "DEPS" ${ARGN})
  find_package(GTest REQUIRED)
  include(GoogleTest)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  # A folder below DIR with a CMakeLists.txt of its own is another test executable.
  file(GLOB_RECURSE nested_lists CONFIGURE_DEPENDS ${ARG_DIR}/*/CMakeLists.txt)
  foreach(nested ${nested_lists})
    get_filename_component(nested_dir ${nested} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${nested_dir}/")
  endforeach()
  if(NOT sources)
    message(STATUS "${ARG_NAME}: no test sources yet")
    return()
  endif()
  add_executable(${ARG_NAME} ${sources})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main parcelora_warnings)
  target_compile_definitions(${ARG_NAME} PRIVATE PARCELORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # GoogleTest, GoogleMock and the standard headers nearly every test includes, parsed once per
  # executable instead of once per file (the sanitized builds, with clang). GCC 12 gains nothing from
  # one such header per executable (it takes as long to build as it saves) and, once std::string
  # comes from a precompiled header, reports false array-bounds errors inside it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_precompile_headers(${ARG_NAME} PRIVATE ${PARCELORA_TEST_PRECOMPILED})
  endif()
  parcelora_unoptimised_when_sanitized(${ARG_NAME})
  # Each test case keeps a core busy: with a resource file (scripts/test writes one) CTest runs no
  # more of them at once than there are cores, beside the end-to-end runs, which mostly wait.
  gtest_discover_tests(${ARG_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES RESOURCE_GROUPS "cores:1")
  add_dependencies(parcelora_tests ${ARG_NAME})
endfunction()
