# libgit2, the engine of the three-way merge and of the preview's difference. The programs
# do not link it: they open it with dlopen the first time they merge or show a difference
# (generation/MergeEngine.h), so that a run that needs neither does not load it and the
# fourteen libraries it needs. The build finds it with pkg-config as usual, compiles
# against its headers, and records two names:
#   TESSEL_LIBGIT2_SONAME            the soname to open (libgit2.so.1.5 on Debian 12)
#   TESSEL_LIBGIT2_RUNTIME_PACKAGE   the Debian package that holds it (libgit2-1.5), which
#                                    both packages depend on: dpkg-shlibdeps cannot see a
#                                    library that is opened at run time
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBGIT2 REQUIRED IMPORTED_TARGET libgit2)

find_library(TESSEL_LIBGIT2_LIBRARY NAMES git2 HINTS ${LIBGIT2_LIBRARY_DIRS} REQUIRED)
execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${TESSEL_LIBGIT2_LIBRARY}
                OUTPUT_VARIABLE dynamic_section RESULT_VARIABLE objdump_status)
if(NOT objdump_status EQUAL 0 OR NOT dynamic_section MATCHES "SONAME +([^\n ]+)")
  message(FATAL_ERROR "cannot read the soname of ${TESSEL_LIBGIT2_LIBRARY}")
endif()
set(TESSEL_LIBGIT2_SONAME ${CMAKE_MATCH_1})

set(TESSEL_LIBGIT2_RUNTIME_PACKAGE "")
file(REAL_PATH ${TESSEL_LIBGIT2_LIBRARY} library_file)
find_program(DPKG_QUERY dpkg-query)
if(DPKG_QUERY)
  execute_process(COMMAND ${DPKG_QUERY} -S ${library_file} OUTPUT_VARIABLE owner
                  RESULT_VARIABLE dpkg_status ERROR_QUIET)
  if(dpkg_status EQUAL 0 AND owner MATCHES "^([^:,]+)")
    set(TESSEL_LIBGIT2_RUNTIME_PACKAGE ${CMAKE_MATCH_1})
  endif()
endif()
message(STATUS "libgit2: opened at run time as ${TESSEL_LIBGIT2_SONAME}"
               " (package ${TESSEL_LIBGIT2_RUNTIME_PACKAGE})")
