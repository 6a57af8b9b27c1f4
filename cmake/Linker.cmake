# The linker: lld links the ~70 test, fuzz, benchmark and tool programs many times faster than the
# default GNU ld, above all the sanitizer build's, whose objects carry debug information.
# DAZZLE_LINKER names what -fuse-ld= gets; it is used only when the compiler links a program with it,
# else the default linker stays (and says so). An empty DAZZLE_LINKER keeps the default linker.
set(DAZZLE_LINKER "lld" CACHE STRING "Linker the compiler is asked to use (-fuse-ld=), when it can; empty for the default")
if(DAZZLE_LINKER)
  include(CheckLinkerFlag)
  string(MAKE_C_IDENTIFIER "DAZZLE_LINKS_WITH_${DAZZLE_LINKER}" linkerWorks)
  check_linker_flag(CXX "-fuse-ld=${DAZZLE_LINKER}" ${linkerWorks})
  if(${linkerWorks})
    add_link_options("-fuse-ld=${DAZZLE_LINKER}")
    message(STATUS "Linker: ${DAZZLE_LINKER}")
  else()
    message(STATUS "Linker: the compiler's default (it cannot link with -fuse-ld=${DAZZLE_LINKER})")
  endif()
endif()
