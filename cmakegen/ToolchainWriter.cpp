/*
 * Returns a fixed CMake toolchain text and places it in the project root under kToolchainFileName,
 * written as UTF-8 with LF. In that text, the cached MINGW_ARCH, checked against i686 and x86_64,
 * picks the compiler and windres prefixes and the find root. MINGW_ARCH is also passed to CMake's
 * try-compile projects so their checks use the same target. The find modes take headers, libraries
 * and packages only from the MinGW-w64 folder, and programs from the host.
 */
#include "cmakegen/ToolchainWriter.h"

#include "cmakegen/HostProgramLists.h"

namespace tessel {

std::string ToolchainText() {
  // The raw string is the file word for word, so its '#' lines are the comments a user reads in
  // the generated file.
  return R"(# The MinGW-w64 tool chain of the host program, written by Tessel2: CMakeLists.txt uses it
# unless another toolchain file is given. MINGW_ARCH chooses the target, once per build
# folder:
#   i686    32-bit Windows, as the SDK's libraries are (the default)
#   x86_64  64-bit Windows, for an SDK with 64-bit libraries:
#           cmake -S . -B build-x86_64 -DMINGW_ARCH=x86_64
set(MINGW_ARCH i686 CACHE STRING "The MinGW-w64 target processor: i686 or x86_64")
set_property(CACHE MINGW_ARCH PROPERTY STRINGS i686 x86_64)
if(NOT MINGW_ARCH MATCHES "^(i686|x86_64)$")
  message(FATAL_ERROR "MINGW_ARCH is ${MINGW_ARCH}; it can be i686 or x86_64")
endif()
# The compiler checks build in projects of their own, which read this file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MINGW_ARCH)

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${MINGW_ARCH})
set(CMAKE_C_COMPILER ${MINGW_ARCH}-w64-mingw32-gcc)
set(CMAKE_RC_COMPILER ${MINGW_ARCH}-w64-mingw32-windres)

# Headers and libraries of the target come from MinGW-w64's folder; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_ARCH}-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
)";
}

GeneratedFile ToolchainFile(const ProjectSettings& settings) {
  // The name is joined to the Windows project root with a backslash, as the other generated files
  // are.
  return {ProjectRoot(settings) + "\\" + kToolchainFileName, ToolchainText(), TextEncoding::Utf8Lf};
}

}  // namespace tessel
