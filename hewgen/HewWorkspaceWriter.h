// The HEW 9.0 workspace file. Its elements, for tests of one element, are in
// hewgen/HewWorkspaceElements.h.
#pragma once

#include <optional>
#include <string>

#include "model/ProjectSettings.h"
#include "platform/Registry.h"
#include "platform/TextFile.h"

namespace tessel {

// Where HEW is installed, as the registry names it (the value Location of the key
// HKEY_LOCAL_MACHINE\SOFTWARE\Renesas\AutoUpdate\HEW), with backslashes; nullopt when
// HEW is not registered or the value is no Windows path (a quote, a line break would
// break the workspace's fields).
std::optional<std::string> HewInstallLocation(const Registry& registry);

// The whole text of the workspace (UTF-8, LF line ends). Reads HEW's location from
// `registry` anew on every call; touches no file.
std::string HewWorkspaceText(const ProjectSettings& settings, const Registry& registry);

// The workspace as the run writes it: hewWorkspaceDir\<projectName>.hws, HewWorkspaceText,
// CP932.
GeneratedFile HewWorkspaceFile(const ProjectSettings& settings, const Registry& registry);

}  // namespace tessel
