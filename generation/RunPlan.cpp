/*
 * Builds a run's plan before any file is written. LayOutProject fills the record's derived folders
 * and lists the folders to make. PlanRun then keeps or makes the GUID for the VC kind and asks
 * every chosen writer for its file, encoding it and noting its folder. PlanFiles lays that plan
 * over a ProjectUpdate and reports the first merge the engine could not make.
 */
#include "generation/RunPlan.h"

#include "generation/MergeEngine.h"
#include "generation/ProjectGuid.h"
#include "platform/WinPath.h"

namespace tessel {

void ShowFailure(UserPrompt& prompt, const RunFailure& failure) {
  std::string text = failure.message;
  // The reason on the line after the message, so that the user can tell a full disk from
  // a folder in the way.
  if (!failure.reason.empty()) text += "\n" + failure.reason;
  prompt.Show(text, MessageKind::Error);
}

std::vector<std::string> LayOutProject(ProjectSettings& s, const std::string& projectRoot) {
  std::vector<std::string> folders{projectRoot};
  // srcDir stays the root itself when neither kind is chosen.
  s.srcDir = projectRoot;
  // Only the value 1 counts as chosen.
  const bool bothKinds = s.projectVc == 1 && s.projectHew == 1;
  // The solution (workspace) folder of one kind: the root, or root\VC\P (root\SH\P).
  const auto solutionLevel = [&](const char* kindDir) {
    // With one kind, the root itself is its solution or workspace folder.
    if (!bothKinds) return projectRoot;
    folders.push_back(projectRoot + "\\" + kindDir);
    folders.push_back(projectRoot + "\\" + kindDir + "\\" + s.projectName);
    return folders.back();
  };
  const auto projectLevel = [&](const std::string& solutionDir) {
    if (s.createSln != 1) return solutionDir;
    folders.push_back(solutionDir + "\\" + s.projectName);
    return folders.back();
  };
  const auto sourceLevel = [&](const std::string& projectDir) {
    // With both kinds, both calls name root\src, so it is listed twice. For example, with both
    // kinds, createSln 1 and name P: root, root\VC, root\VC\P, root\VC\P\P, root\src, root\SH,
    // root\SH\P, root\SH\P\P, root\src.
    s.srcDir = (bothKinds ? projectRoot : projectDir) + "\\src";
    folders.push_back(s.srcDir);
  };
  if (s.projectVc == 1) {
    s.vcSolutionDir = solutionLevel("VC");
    s.vcProjectDir = projectLevel(s.vcSolutionDir);
    sourceLevel(s.vcProjectDir);
  }
  if (s.projectHew == 1) {
    s.hewWorkspaceDir = solutionLevel("SH");
    s.hewProjectDir = projectLevel(s.hewWorkspaceDir);
    sourceLevel(s.hewProjectDir);
  }
  return folders;
}

RunPlan PlanRun(ProjectSettings& s, const std::string& recordedGuid, const Services& services,
                const GenerationWriters& writers) {
  RunPlan plan;
  plan.projectRoot = ProjectRoot(s);
  plan.folders = LayOutProject(s, plan.projectRoot);
  // Without the VC kind the recorded GUID passes through unchanged.
  plan.guidText = recordedGuid;
  if (s.projectVc == 1) {
    // This may replace s.projectGuidText, which is why the plan takes its GUID from the record
    // afterwards.
    KeepOrMakeProjectGuid(s, plan.projectRoot, recordedGuid, services.files, services.uuid);
    plan.guidText = s.projectGuidText;
  }
  for (const GenerationWriter& writer : writers) {
    if (!writer.chosen(s)) continue;
    GeneratedFile file = writer.make(s, WriterViews{services.registry, services.files});
    // A name Windows refuses would fail half-way through the writing; it fails the plan.
    if (WindowsRefusesName(file.path)) {
      plan.failure = RunFailure{writer.failureMessage,
                                FailureReason(FileStatus::Refused(FileOperation::Write, file.path,
                                                                  FileFault::NameRefused))};
      return plan;
    }
    // The folder is everything before the last backslash. A path with no backslash gives the whole
    // path, because rfind's npos makes substr keep everything.
    std::string folder = file.path.substr(0, file.path.rfind('\\'));
    plan.outputs.push_back({std::move(file.path), EncodeTextFile(file.text, file.encoding),
                            writer.failureMessage, std::move(folder)});
  }
  return plan;
}

std::optional<RunFailure> PlanFiles(ProjectUpdate& update, const RunPlan& plan) {
  // An empty GUID leaves the one that the update read.
  if (!plan.guidText.empty()) update.SetGuid(plan.guidText);
  std::optional<RunFailure> failure;
  for (const PlannedOutput& out : plan.outputs) {
    const PlannedFile& planned = update.Plan(out.path, out.bytes);
    // Only the first engine failure is kept, but every output is still planned, so the update
    // holds all of them.
    if (!planned.engineFailure.empty() && !failure) {
      failure = RunFailure{kMergeEngineMissingMessage, planned.engineFailure};
    }
  }
  return failure;
}

}  // namespace tessel
