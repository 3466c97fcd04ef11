// The Visual Studio 2005 C project file. Its elements, for tests of one element, are in
// vsgen/VcProjectElements.h.
#pragma once

#include <string>

#include "model/ProjectSettings.h"
#include "platform/TextFile.h"

namespace tessel {

// The whole text of the project file (UTF-8, LF line ends). Touches no file.
std::string VcProjectText(const ProjectSettings& settings);

// The project file as the run writes it: vcProjectDir\<projectName>.vcproj,
// VcProjectText, CP932.
GeneratedFile VcProjectFile(const ProjectSettings& settings);

}  // namespace tessel
