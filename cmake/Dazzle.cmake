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

# dazzle_library(NAME SOURCES folder-relative sources... [DEPS libs...])
# One static library per source folder; it links exactly the libraries its files include.
function(dazzle_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  dazzle_include_root(${name} root)
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# dazzle_test(NAME sources... [DEPS libs...]): a GoogleTest program registered with CTest. Give every
# parametrised suite a name generator (tests/support/test_names.h).
function(dazzle_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE DAZZLE_ASSETS_DIR="${DAZZLE_ASSETS_DIR}"
                                             DAZZLE_TEST_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
  # Tests keep rasterised pictures in a cache folder of their own, never the user's.
  # Test names carry the case names of parametrised suites, never a dump of the parameter's bytes.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT
                       "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen;DAZZLE_CACHE_DIR=${DAZZLE_TEST_CACHE_DIR}")
endfunction()

# Adds every listed sub-folder that has a CMakeLists.txt, so folders can arrive one at a time.
macro(dazzle_subdirs)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endmacro()
