# dazzle_library(NAME folder-relative sources... [DEPS libs...])
# One static library per source folder; its headers are included as "engine/<folder>/x.h".
function(dazzle_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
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
  # Test names carry the case names of parametrised suites, never a dump of the parameter's bytes.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
endfunction()

# Adds every listed sub-folder that has a CMakeLists.txt, so folders can arrive one at a time.
macro(dazzle_subdirs)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endmacro()
