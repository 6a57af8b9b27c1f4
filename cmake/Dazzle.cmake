# The layers, lowest first: each uses only itself and those before it. Inside the engine the
# folders keep the order of DAZZLE_ENGINE_ORDER (set in src/engine/CMakeLists.txt).
set(DAZZLE_LAYERS engine runner game desktop web)

# dazzle_include_root(TARGET OUT): the folder a library in the current source folder includes from
# ("engine/<folder>/x.h", "game/..."). It holds links to just the source folders the library may
# use, so including a folder the order forbids fails to compile; scripts/check_layers says why.
function(dazzle_include_root target out)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" ";" parts "${rel}")
  list(GET parts 0 layer)
  set(root ${CMAKE_BINARY_DIR}/include_roots/${target})
  set(links)
  if(layer STREQUAL "engine")
    list(GET parts 1 folder)
    list(FIND DAZZLE_ENGINE_ORDER ${folder} last)
    if(last LESS 0)
      message(FATAL_ERROR "src/engine/${folder} is missing from DAZZLE_ENGINE_ORDER in src/engine/CMakeLists.txt")
    endif()
    foreach(i RANGE ${last})
      list(GET DAZZLE_ENGINE_ORDER ${i} f)
      list(APPEND links engine/${f})
    endforeach()
  else()
    list(FIND DAZZLE_LAYERS ${layer} last)
    foreach(i RANGE ${last})
      list(GET DAZZLE_LAYERS ${i} l)
      list(APPEND links ${l})
    endforeach()
  endif()
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  if(layer STREQUAL "engine")
    file(MAKE_DIRECTORY ${root}/engine)
  endif()
  foreach(link ${links})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${link} ${root}/${link} SYMBOLIC)
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# Precompiled headers: the heavy headers nearly every file includes are parsed once per build, not
# once per file: the standard library's and nlohmann/json for the libraries, GoogleTest and
# GoogleMock as well for the tests. One target owns each set and every library or test reuses it
# (all share the build's flags). GCC before 13 forgets, in a precompiled header, the standard
# library's own pragmas that silence its optimiser's false alarms (GCC bug 64117), so with GCC 12
# only the unoptimised builds (the sanitizer build) use them. The web build (emscripten) and the
# fuzz build (clang) compile without them, so a file that leans on a header it does not include
# still fails there. -DDAZZLE_PCH=OFF turns them off.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT EMSCRIPTEN
   AND (CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 13 OR CMAKE_BUILD_TYPE STREQUAL "Debug"))
  set(pchDefault ON)
else()
  set(pchDefault OFF)
endif()
option(DAZZLE_PCH "Precompile the common heavy headers (GCC builds)" ${pchDefault})
set(DAZZLE_PCH_HEADERS <algorithm> <array> <cmath> <cstddef> <cstdint> <filesystem> <fstream> <functional>
                       <map> <memory> <optional> <sstream> <string> <string_view> <utility> <vector>
                       <nlohmann/json.hpp>)
set(DAZZLE_TEST_PCH_HEADERS ${DAZZLE_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)

# dazzle_use_pch(TARGET OWNER HEADERS...): TARGET reuses OWNER's precompiled headers, OWNER made on
# first use (an object library of one empty file).
function(dazzle_use_pch target owner)
  if(NOT DAZZLE_PCH)
    return()
  endif()
  if(NOT TARGET ${owner})
    set(anchor ${CMAKE_BINARY_DIR}/pch/${owner}.cpp)
    file(CONFIGURE OUTPUT ${anchor} CONTENT "// The precompiled headers' own translation unit.\n")
    add_library(${owner} OBJECT ${anchor})
    target_link_libraries(${owner} PRIVATE nlohmann_json::nlohmann_json)
    if(owner STREQUAL "dazzle_test_pch")
      target_link_libraries(${owner} PRIVATE GTest::gtest GTest::gmock)
    endif()
    target_precompile_headers(${owner} PRIVATE ${ARGN})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

# Unity builds: a test program's files are compiled a few at a time as one translation unit, so the
# headers they share (GoogleTest, the game's) are parsed and their templates instantiated once per
# batch, not once per file. Files in one program therefore must not define the same file-local name
# (anonymous namespace, static function); a file that must keep one sets SKIP_UNITY_BUILD_INCLUSION.
# -DDAZZLE_UNITY=OFF compiles every file alone (what a clash looks like with it on: a redefinition).
option(DAZZLE_UNITY "Compile the test programs' files in batches (unity builds)" ON)
set(DAZZLE_UNITY_BATCH 8 CACHE STRING "Files per unity batch of a test program")
function(dazzle_unity target)
  if(DAZZLE_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${DAZZLE_UNITY_BATCH})
  endif()
endfunction()

# dazzle_library(NAME SOURCES folder-relative sources... [DEPS libs...])
# One static library per source folder; it links exactly the libraries its files include.
function(dazzle_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  dazzle_include_root(${name} root)
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  dazzle_use_pch(${name} dazzle_pch ${DAZZLE_PCH_HEADERS})
endfunction()

# dazzle_test(NAME sources... [DEPS libs...] [SLOW]): a GoogleTest program registered with CTest. Give
# every parametrised suite a name generator (tests/support/test_names.h). SLOW: its cases play the
# real program for seconds each, and ctest starts them before the quick ones, so that on few cores
# no long case is left running alone at the end (a build folder ctest has run in keeps the measured
# times instead).
function(dazzle_test name)
  cmake_parse_arguments(ARG "SLOW" "" "SOURCES;DEPS" ${ARGN})
  set(cost)
  if(ARG_SLOW)
    set(cost COST 100)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  dazzle_unity(${name})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE DAZZLE_ASSETS_DIR="${DAZZLE_ASSETS_DIR}"
                                             DAZZLE_TEST_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
  dazzle_use_pch(${name} dazzle_test_pch ${DAZZLE_TEST_PCH_HEADERS})
  # Tests keep rasterised pictures in a cache folder of their own, never the user's.
  # Test names carry the case names of parametrised suites, never a dump of the parameter's bytes.
  # A list-valued property does not survive the discovery (it would be split into its first
  # element and stray property names), so each property here holds one value: the cache folder,
  # and the silent sound driver as a modification. scripts/test exports the offscreen video driver.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES ${cost} ENVIRONMENT "DAZZLE_CACHE_DIR=${DAZZLE_TEST_CACHE_DIR}"
                       ENVIRONMENT_MODIFICATION "SDL_AUDIODRIVER=set:dummy")
endfunction()

# Adds every listed sub-folder that has a CMakeLists.txt, so folders can arrive one at a time.
macro(dazzle_subdirs)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endmacro()
