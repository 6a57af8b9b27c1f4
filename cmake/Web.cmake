# The game built with emscripten, for the browser and for node: the native libraries come from the
# folder scripts/web_libs fills (DAZZLE_WEB_LIBS), the header-only ones from the machine's packages
# through a folder that holds only them, so that no other system header is seen.
if(NOT DAZZLE_WEB_LIBS OR NOT EXISTS "${DAZZLE_WEB_LIBS}/done")
  message(FATAL_ERROR "DAZZLE_WEB_LIBS must name a folder scripts/web_libs built")
endif()
set(webConfig ${CMAKE_BINARY_DIR}/web-config)
set(webHeaders ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${webHeaders})
foreach(dir nlohmann CLI stb tweeny)
  if(NOT EXISTS ${webHeaders}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${webHeaders}/${dir} SYMBOLIC)
  endif()
endforeach()
include_directories(SYSTEM ${webHeaders} ${DAZZLE_WEB_LIBS}/include)

# Config files for what find_package looks for: the header-only libraries, and the SDL libraries
# under the names the desktop build links (a static build names its targets "...-static").
file(WRITE ${webConfig}/nlohmann_json/nlohmann_jsonConfig.cmake
     "if(NOT TARGET nlohmann_json::nlohmann_json)\n  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\nendif()\n")
file(WRITE ${webConfig}/nlohmann_json/nlohmann_jsonConfigVersion.cmake
     "set(PACKAGE_VERSION 3.11.2)\nset(PACKAGE_VERSION_COMPATIBLE TRUE)\n")
file(WRITE ${webConfig}/CLI11/CLI11Config.cmake
     "if(NOT TARGET CLI11::CLI11)\n  add_library(CLI11::CLI11 INTERFACE IMPORTED)\nendif()\n")
# SDL2_image's config asks for libpng even though stb reads its PNG pictures: an empty stand-in.
set(before_SDL2_image "if(NOT TARGET PNG::PNG)\n  add_library(PNG::PNG INTERFACE IMPORTED)\nendif()\n")
foreach(lib SDL2 SDL2_image SDL2_mixer SDL2_ttf)
  file(WRITE ${webConfig}/${lib}/${lib}Config.cmake
       "${before_${lib}}"
       "include(${DAZZLE_WEB_LIBS}/lib/cmake/${lib}/${lib}Config.cmake)\n"
       "if(NOT TARGET ${lib}::${lib})\n"
       "  add_library(${lib}::${lib} INTERFACE IMPORTED)\n"
       "  target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)\n"
       "endif()\n")
  set(${lib}_DIR ${webConfig}/${lib} CACHE PATH "" FORCE)
endforeach()
set(nlohmann_json_DIR ${webConfig}/nlohmann_json CACHE PATH "" FORCE)
set(CLI11_DIR ${webConfig}/CLI11 CACHE PATH "" FORCE)
set(freetype_DIR ${DAZZLE_WEB_LIBS}/lib/cmake/freetype CACHE PATH "" FORCE)
set(harfbuzz_DIR ${DAZZLE_WEB_LIBS}/lib/cmake/harfbuzz CACHE PATH "" FORCE)
set(ZLIB_INCLUDE_DIR ${DAZZLE_WEB_LIBS}/include CACHE PATH "" FORCE)
set(ZLIB_LIBRARY ${DAZZLE_WEB_LIBS}/lib/libz.a CACHE FILEPATH "" FORCE)
list(APPEND CMAKE_PREFIX_PATH ${DAZZLE_WEB_LIBS})
list(APPEND CMAKE_FIND_ROOT_PATH ${DAZZLE_WEB_LIBS})
# pkg-config sees only the web libraries.
file(WRITE ${webConfig}/pkgconfig/libdeflate.pc
     "Name: libdeflate\nDescription: libdeflate\nVersion: 1.14\n"
     "Cflags: -I${DAZZLE_WEB_LIBS}/include\nLibs: ${DAZZLE_WEB_LIBS}/lib/libdeflate.a\n")
set(ENV{PKG_CONFIG_LIBDIR} ${webConfig}/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Memory grows as pictures come and go; the engine's threads run their work on the one thread.
add_link_options(-sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB)
# The engine catches what the standard library throws (a thread that cannot start, a bad file).
# As WebAssembly's own exceptions (every current browser and node have them): a call that may
# throw is a plain call, where emscripten's exceptions through JavaScript send each one through
# an `invoke_` wrapper in JavaScript. The emscripten package's libc++, libc++abi and libunwind
# come in this kind as well ("-except"); the C libraries we link throw nothing.
set(DAZZLE_WEB_EXCEPTIONS wasm CACHE STRING "C++ exceptions on the web: wasm (WebAssembly's own) or js (through JavaScript)")
if(DAZZLE_WEB_EXCEPTIONS STREQUAL "wasm")
  set(webExceptions -fwasm-exceptions)
else()
  set(webExceptions -fexceptions)
endif()
add_compile_options(${webExceptions})
# WebAssembly's 128-bit vectors (every current browser and node run them), with emscripten's SSE2
# on them: the renderer's pixel loops take the same vector path as on a desktop processor.
add_compile_options(-msimd128 -msse2)
add_link_options(${webExceptions})
