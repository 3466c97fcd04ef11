// The Visual Studio 2005 C project file. Its elements, for tests of one element, are in
// vsgen/VcProjectElements.h.
#pragma once

#include <string>

#include "model/ProjectSettings.h"
#include "platform/Services.h"
#include "platform/TextFile.h"

namespace tessel {

// The whole text of the project file (UTF-8, LF line ends). Touches no file.
std::string VcProjectText(const ProjectSettings& settings);

// The project file as the run writes it: vcProjectDir\<projectName>.vcproj,
// VcProjectText, CP932.
GeneratedFile VcProjectFile(const ProjectSettings& settings);

// Writes VcProjectFile. Returns 0 on success, -1 when the file cannot be written (the old
// file stays); then *reason, when `reason` is not null, holds the system's reason.
int WriteVcProjectFile(const ProjectSettings& settings, const Services& services,
                       std::string* reason = nullptr);

}  // namespace tessel
