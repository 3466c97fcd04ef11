// The CMakeLists.txt of the host program: a Windows console program in C, built with
// MinGW-w64 from the .c files of the source folder and run under Wine. Its elements, for
// tests of one element, are in cmakegen/CMakeListsElements.h.
#pragma once

#include <string>

#include "model/ProjectSettings.h"
#include "platform/TextFile.h"

namespace tessel {

// The whole text of CMakeLists.txt (UTF-8, LF line ends). Touches no file.
std::string CMakeListsText(const ProjectSettings& settings);

// CMakeLists.txt as the run writes it: in the project root, UTF-8 with LF.
GeneratedFile CMakeListsFile(const ProjectSettings& settings);

}  // namespace tessel
