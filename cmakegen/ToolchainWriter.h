// The CMake toolchain file of MinGW-w64 that the host program's CMakeLists.txt uses: the
// target processor is a cache variable, MINGW_ARCH (i686 by default, or x86_64).
#pragma once

#include <string>

#include "model/ProjectSettings.h"
#include "platform/TextFile.h"

namespace tessel {

inline constexpr const char* kToolchainFileName = "toolchain-mingw-w64.cmake";

// The whole text of the toolchain file (UTF-8, LF line ends); the same for every project.
std::string ToolchainText();

// The toolchain file as the run writes it: in the project root, UTF-8 with LF.
GeneratedFile ToolchainFile(const ProjectSettings& settings);

}  // namespace tessel
