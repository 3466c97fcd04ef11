// What a run with these inputs would do, planned as RunGeneration plans it (the same
// writers, the same plan per file) without writing anything or asking anything.
#pragma once

#include <string>
#include <vector>

#include "generation/GenerationWriters.h"
#include "generation/ProjectUpdate.h"
#include "generation/RunInputs.h"
#include "model/ProjectSettings.h"
#include "platform/Services.h"

namespace tessel {

struct RunPreview {
  std::string stop;  // the message the run would stop with before planning; empty: none
  std::string projectRoot;
  std::vector<std::string> directories;  // the folders the run would make, in order
  std::vector<PlannedFile> files;        // in the order the run writes them
};

RunPreview PreviewGeneration(ProjectSettings settings, const GenerationInputs& inputs,
                             const Services& services,
                             const GenerationWriters& writers = DefaultWriters());

}  // namespace tessel
