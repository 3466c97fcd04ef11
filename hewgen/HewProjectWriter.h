// The HEW 9.0 project file. Its elements, for tests of one element, are in
// hewgen/HewProjectElements.h.
#pragma once

#include <string>

#include "model/ProjectSettings.h"
#include "platform/Services.h"
#include "platform/TextFile.h"

namespace tessel {

// The whole text of the project file (UTF-8, LF line ends). Touches no file.
std::string HewProjectText(const ProjectSettings& settings);

// The project file as the run writes it: hewProjectDir\<projectName>.hwp, HewProjectText,
// CP932.
GeneratedFile HewProjectFile(const ProjectSettings& settings);

// Writes HewProjectFile. Returns 0 on success, -1 when the file cannot be written (the old
// file stays); then *reason, when `reason` is not null, holds the system's reason.
int WriteHewProjectFile(const ProjectSettings& settings, const Services& services,
                        std::string* reason = nullptr);

}  // namespace tessel
