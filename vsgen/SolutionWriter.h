// The Visual Studio 2005 solution file. Its elements, for tests of one element, are in
// vsgen/SolutionElements.h.
#pragma once

#include <string>

#include "model/ProjectSettings.h"
#include "platform/Services.h"
#include "platform/TextFile.h"

namespace tessel {

// The whole text of the solution (UTF-8, LF line ends). Touches no file.
std::string SolutionText(const ProjectSettings& settings);

// The solution as the run writes it: vcSolutionDir\<projectName>.sln, SolutionText, UTF-8
// with a byte-order mark.
GeneratedFile SolutionFile(const ProjectSettings& settings);

// Writes SolutionFile. Returns 0 on success, -1 when the file cannot be written (the old
// file stays); then *reason, when `reason` is not null, holds the system's reason.
int WriteSolutionFile(const ProjectSettings& settings, const Services& services,
                      std::string* reason = nullptr);

}  // namespace tessel
