// The Visual Studio 2005 solution file. Its elements, for tests of one element, are in
// vsgen/SolutionElements.h.
#pragma once

#include <string>

#include "model/ProjectSettings.h"
#include "platform/TextFile.h"

namespace tessel {

// The whole text of the solution (UTF-8, LF line ends). Touches no file.
std::string SolutionText(const ProjectSettings& settings);

// The solution as the run writes it: vcSolutionDir\<projectName>.sln, SolutionText, UTF-8
// with a byte-order mark.
GeneratedFile SolutionFile(const ProjectSettings& settings);

}  // namespace tessel
