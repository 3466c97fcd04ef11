// The plan of a run: the project's folders and, for every chosen writer, its file, made
// before anything is written. The same plan is laid over the disk twice by ProjectUpdate
// (PlanFiles): once for the question, and again under the project's lock.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "generation/GenerationWriters.h"
#include "generation/ProjectUpdate.h"
#include "model/ProjectSettings.h"
#include "platform/FileStatus.h"
#include "platform/Services.h"
#include "platform/UserPrompt.h"

namespace tessel {

// A failure that ends a run: its fixed message, and the reason shown on the line after
// it (FailureReason of a FileStatus; the loader's words for the merge engine).
struct RunFailure {
  const char* message;
  std::string reason;
};

// Shows `failure` as an error: the message and, on the next line, the reason.
void ShowFailure(UserPrompt& prompt, const RunFailure& failure);

// One generated file as the plan holds it.
struct PlannedOutput {
  std::string path;
  std::string bytes;           // encoded as on disk
  const char* failureMessage;  // its writer's
  std::string folder;          // where the file goes
};

struct RunPlan {
  std::string projectRoot;
  std::vector<std::string> folders;    // the project's tree, each before what lies in it
  std::vector<PlannedOutput> outputs;  // in the writers' order
  std::string guidText;                // the GUID the record is to keep; empty: as read
  std::optional<RunFailure> failure;   // a file that no run can write
};

// Sets the record's derived folders (srcDir, vcSolutionDir, vcProjectDir,
// hewWorkspaceDir, hewProjectDir) for the project at `projectRoot`: the root, or
// root\VC\P and root\SH\P when both kinds share it, each with \P below it for
// createSln; the sources in root\src when both kinds share it, else below the project.
// Returns the folders in the order a run makes them (some more than once).
std::vector<std::string> LayOutProject(ProjectSettings& settings, const std::string& projectRoot);

// Lays out the project, keeps or makes its GUID (KeepOrMakeProjectGuid with
// `recordedGuid`, for the Visual Studio kind) and makes the file of every chosen writer.
// Reads, through `services.files`, only the project files that may hold the GUID.
RunPlan PlanRun(ProjectSettings& settings, const std::string& recordedGuid,
                const Services& services, const GenerationWriters& writers);

// Plans every file of `plan` in `update` (against the disk and the record it read). A
// merge that the engine cannot make is the failure (kMergeEngineMissingMessage) of a
// run that has not yet touched any file; a plan under the lock goes on without it.
std::optional<RunFailure> PlanFiles(ProjectUpdate& update, const RunPlan& plan);

}  // namespace tessel
