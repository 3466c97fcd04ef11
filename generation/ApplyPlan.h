// The apply step of a run: the plan carried out through the project's record (saved
// before the first file and after the last) and the merge that ProjectUpdate planned.
#pragma once

#include <optional>

#include "generation/ProjectUpdate.h"
#include "generation/RunFolders.h"
#include "generation/RunPlan.h"

namespace tessel {

// Writes the files `written` planned for `plan` (Planned()[i] is plan.outputs[i]), in
// order, and saves the record. The first failure ends it, with the message of the file's
// writer and the reason why its folder is missing when that is the cause; a failure to
// save the record at the end is kRecordFailedMessage's.
std::optional<RunFailure> ApplyPlan(ProjectUpdate& written, const RunPlan& plan,
                                    const FolderMaker& folders);

}  // namespace tessel
