/*
 * Plans a run as far as it would go, without writing: it applies the same input refusals and
 * pre-creation refusals, then PlanRun and PlanFiles over a PlanningFileSystem. The folders the run
 * would make are then read back from the "mkdir " steps that the planning system records.
 */
#include "generation/RunPreview.h"

#include "generation/DirectoryPath.h"
#include "generation/PreChecks.h"
#include "generation/RunPlan.h"
#include "platform/PlanningFileSystem.h"

namespace tessel {

// The settings are taken by value, so the derived folders that PlanRun sets never reach the
// caller's record.
RunPreview PreviewGeneration(ProjectSettings s, const GenerationInputs& in,
                             const Services& services, const GenerationWriters& writers) {
  RunPreview preview;
  // Whatever the run would refuse before it creates anything stops the preview too.
  std::optional<Refusal> refused = TakeInputs(s, in);
  if (!refused) refused = RefuseBeforeCreating(s, services.files, services.registry);
  if (refused) {
    preview.stop = refused->message;
    return preview;
  }
  // The folders are made on a planning file system, which lists those that are missing.
  PlanningFileSystem planning(services.files);
  // The output folder is made first, and only when it is missing.
  if (planning.Kind(s.outputDir) == PathKind::Missing) {
    (void)CreateDirectoryPath(planning, s.outputDir);
  }
  preview.projectRoot = ProjectRoot(s);
  ProjectUpdate update(planning, preview.projectRoot);
  const RunPlan plan =
      PlanRun(s, update.Guid(), {services.registry, planning, services.uuid}, writers);
  if (plan.failure) {
    preview.stop = plan.failure->message;
    return preview;
  }
  if (const auto failure = PlanFiles(update, plan)) {
    preview.stop = failure->message;
    return preview;
  }
  preview.files = update.Planned();
  // Folders listed twice, such as root\src, are simply created again. The preview keeps whatever
  // "mkdir " steps the planning system records, in its order.
  for (const std::string& folder : plan.folders) (void)planning.CreateDirectory(folder);
  constexpr std::string_view kMkdir = "mkdir ";
  for (const std::string& step : planning.Steps()) {
    if (step.starts_with(kMkdir)) preview.directories.push_back(step.substr(kMkdir.size()));
  }
  return preview;
}

}  // namespace tessel
