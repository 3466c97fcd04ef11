#include "generation/ApplyPlan.h"

#include <algorithm>

#include "generation/RunMessages.h"

namespace tessel {

std::optional<RunFailure> ApplyPlan(ProjectUpdate& written, const RunPlan& plan,
                                    const FolderMaker& folders) {
  const auto failed = [&](const PlannedOutput& out, const FileStatus& status) {
    return RunFailure{out.failureMessage, FailureReason(folders.Cause(out.folder, status))};
  };
  const std::vector<PlannedFile>& planned = written.Planned();
  if (FileStatus begun = written.Begin(); !begun) {
    // The record is saved as the first step of writing the first file: its failure is
    // that file's (in a new project, the folder that refuses both).
    const auto first = std::find_if(planned.begin(), planned.end(),
                                    [](const PlannedFile& f) { return WritesFile(f.plan.action); });
    return failed(plan.outputs[first - planned.begin()], begun);
  }
  for (std::size_t i = 0; i < plan.outputs.size(); ++i) {
    if (FileStatus applied = written.Apply(i); !applied) {
      (void)written.Finish();  // the files written so far, as far as it can
      return failed(plan.outputs[i], applied);
    }
  }
  if (FileStatus finished = written.Finish(); !finished) {
    return RunFailure{kRecordFailedMessage, FailureReason(finished)};
  }
  return std::nullopt;
}

}  // namespace tessel
