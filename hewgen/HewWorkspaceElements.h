// The elements of the HEW workspace file, in the order HewWorkspaceText writes them. Each
// appends its sections to `out`; tests check one element at a time through them.
#pragma once

#include <string>

#include "model/ProjectSettings.h"
#include "platform/Registry.h"
#include "platform/TextOutput.h"

namespace tessel::hws {

// What every element looks at.
struct Workspace {
  const ProjectSettings& settings;
  const Registry& registry;
  std::string filePath;  // hewWorkspaceDir\<projectName>.hws
};

using Element = void (*)(TextOutput& out, const Workspace& w);

void Version(TextOutput& out, const Workspace& w);
// [WORKSPACE_DETAILS] and [SHARED_WORKSPACE_CONTROL_STATUS].
void Details(TextOutput& out, const Workspace& w);
// [PROJECTS] with the one project, and the empty sections after it.
void Projects(TextOutput& out, const Workspace& w);
// [HELP_FILES]: the standard library's help file below HEW's location, read from the
// registry; the section stays empty when the location cannot be read.
void HelpFiles(TextOutput& out, const Workspace& w);
void BuildAndDesktops(TextOutput& out, const Workspace& w);
// The version control sections and the closing [END].
void VersionControl(TextOutput& out, const Workspace& w);

}  // namespace tessel::hws
