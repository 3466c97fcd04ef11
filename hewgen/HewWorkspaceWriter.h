// The HEW 9.0 workspace file. Its elements, for tests of one element, are in
// hewgen/HewWorkspaceElements.h.
#pragma once

#include <string>

#include "model/ProjectSettings.h"
#include "platform/Registry.h"
#include "platform/TextFile.h"

namespace tessel {

// The whole text of the workspace (UTF-8, LF line ends). Reads HEW's location from
// `registry` anew on every call; touches no file.
std::string HewWorkspaceText(const ProjectSettings& settings, const Registry& registry);

// The workspace as the run writes it: hewWorkspaceDir\<projectName>.hws, HewWorkspaceText,
// CP932.
GeneratedFile HewWorkspaceFile(const ProjectSettings& settings, const Registry& registry);

}  // namespace tessel
