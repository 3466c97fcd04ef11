#pragma once

#include "model/ProjectSettings.h"
#include "platform/Services.h"

namespace tessel {

// Writes hewWorkspaceDir\<projectName>.hws.
// Returns 0 on success, -1 when the file cannot be written (the old file stays).
int WriteHewWorkspaceFile(const ProjectSettings& settings, const Services& services);

}  // namespace tessel
