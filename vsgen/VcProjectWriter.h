#pragma once

#include "app/ProjectSettings.h"
#include "app/Services.h"

namespace tessel {

// Writes vcProjectDir\<projectName>.vcproj.
// Returns 0 on success, -1 when the file cannot be written (the old file stays).
int WriteVcProjectFile(const ProjectSettings& settings, const Services& services);

}  // namespace tessel
