# emcc (Emscripten gcc/clang-like replacement + linker emulating GNU ld) 3.1.6 ()
# freetype's configure check results for the emcc above, recorded by DAZZLE_WEB_LIBS_RECORD=1 scripts/web_libs.
set(HAVE_FCNTL_H "1" CACHE INTERNAL "")
set(HAVE_UNISTD_H "1" CACHE INTERNAL "")
