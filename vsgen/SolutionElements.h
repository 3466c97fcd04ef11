// The elements of the solution file, in the order SolutionText writes them. Each appends
// its lines to `out` and decides for itself what it writes; tests check one element at a
// time through them.
#pragma once

#include <string>

#include "model/ProjectSettings.h"
#include "platform/TextOutput.h"

namespace tessel::sln {

using Element = void (*)(TextOutput& out, const ProjectSettings& s);

// The project file as seen from the solution's folder: in a folder of its own when the
// run made one (createSln), otherwise beside the solution.
std::string ProjectReference(const ProjectSettings& s);

// The empty first line that the byte-order mark stands on, and the format lines.
void Header(TextOutput& out, const ProjectSettings& s);
// Project(...) = name, reference, GUID ... EndProject.
void Project(TextOutput& out, const ProjectSettings& s);
// Global ... EndGlobal, holding the three sections below.
void Global(TextOutput& out, const ProjectSettings& s);
void SolutionConfigurations(TextOutput& out, const ProjectSettings& s);
void ProjectConfigurations(TextOutput& out, const ProjectSettings& s);
void SolutionProperties(TextOutput& out, const ProjectSettings& s);

}  // namespace tessel::sln
