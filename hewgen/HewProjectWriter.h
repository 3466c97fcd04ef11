// The HEW 9.0 project file. Its elements, for tests of one element, are in
// hewgen/HewProjectElements.h.
#pragma once

#include <string>

#include "model/ProjectSettings.h"
#include "platform/TextFile.h"

namespace tessel {

// The whole text of the project file (UTF-8, LF line ends). Touches no file.
std::string HewProjectText(const ProjectSettings& settings);

// The project file as the run writes it: hewProjectDir\<projectName>.hwp, HewProjectText,
// CP932.
GeneratedFile HewProjectFile(const ProjectSettings& settings);

}  // namespace tessel
