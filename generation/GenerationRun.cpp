#include "generation/GenerationRun.h"

#include <cerrno>
#include <memory>
#include <utility>

#include "generation/ApplyPlan.h"
#include "generation/DirectoryPath.h"
#include "generation/PreChecks.h"
#include "generation/ProjectUpdate.h"
#include "generation/RunFolders.h"
#include "generation/RunMessages.h"
#include "generation/RunPlan.h"
#include "platform/LocaleText.h"

namespace tessel {
namespace {

// The run's message boxes, which drop the lock of the project before they show anything:
// a box waits for the user, and another run into the project must not wait for them.
class UnlockingPrompt final : public UserPrompt {
 public:
  explicit UnlockingPrompt(UserPrompt& shown) : shown_(shown) {}
  // Holds `lock` until the next message.
  void Hold(std::unique_ptr<DirectoryLock> lock) { lock_ = std::move(lock); }
  MessageAnswer Show(std::string_view text, MessageKind kind,
                     std::string_view details = {}) override {
    lock_.reset();
    return shown_.Show(text, kind, details);
  }
  bool Wait(std::string_view text, const std::function<bool()>& attempt) override {
    return shown_.Wait(text, attempt);
  }

 private:
  UserPrompt& shown_;
  std::unique_ptr<DirectoryLock> lock_;
};

GenerationResult Refused(UserPrompt& prompt, const Refusal& refusal) {
  prompt.Show(refusal.message, MessageKind::Error);
  GenerationResult result;
  result.focus = refusal.focus;
  return result;
}

GenerationResult Failed(UserPrompt& prompt, const RunFailure& failure) {
  ShowFailure(prompt, failure);
  return {};
}

bool Confirmed(UserPrompt& prompt, const std::string& question, const std::string& details = {}) {
  return prompt.Show(question, MessageKind::QuestionOkCancel, details) == MessageAnswer::Ok;
}

// The output folder step: a missing folder is made, every level of it, once the user
// agrees. False when the run ends here.
bool MakeOutputFolder(const ProjectSettings& s, FileSystem& files, UserPrompt& prompt) {
  if (files.Kind(s.outputDir) != PathKind::Missing) return true;
  if (!Confirmed(prompt, MessageWith(kCreateOutputDirQuestion, s.outputDir))) return false;
  FileStatus made = RefusedNewFolder(files, s.outputDir);
  if (made) made = CreateDirectoryPath(files, s.outputDir);
  if (!made) ShowFailure(prompt, {kDirectoryFailedMessage, FailureReason(made)});
  return made.ok;
}

// The lock step: another run into the same project (a second window, a script) holds it
// until it has written all its files, so that the project holds the files of one run. A
// run that finds it held says so at once and tries again on the prompt's timer, which
// may give up (the user cancels, --wait passes). A dry run has no lock and never waits.
// False when the run ends here.
bool LockProject(FileSystem& files, const std::string& root, UnlockingPrompt& prompt) {
  FileSystem::LockAttempt lock = files.TryLockDirectory(root);
  if (lock.busy && !prompt.Wait(kProjectBusyMessage, [&] {
        lock = files.TryLockDirectory(root);
        return !lock.busy;
      })) {
    prompt.Show(kProjectBusyStoppedMessage, MessageKind::Error);
    return false;
  }
  // Held until the run's next message (or its end).
  prompt.Hold(std::move(lock.lock));
  return true;
}

// Tells the inputs' listener (the dry run) what the run will do with each file: its
// action, a .new the user touched that is kept first, or what the run would stop at
// ("error FILE: REASON").
void TellPlan(const GenerationInputs& in, const ProjectUpdate& update) {
  if (!in.onFilePlanned) return;
  for (const PlannedFile& f : update.Planned()) {
    if (f.folderInTheWay) {
      in.onFilePlanned("error", f.path + ": " + SystemErrorText(EISDIR));
      continue;
    }
    in.onFilePlanned(ActionWord(f.plan.action), f.path);
    if (f.touchedNew) in.onFilePlanned("backup", f.path + ".new");
  }
}

}  // namespace

GenerationResult RunGeneration(ProjectSettings& s, const GenerationInputs& in,
                               const Services& services, UserPrompt& userPrompt,
                               const GenerationWriters& writers) {
  UnlockingPrompt prompt(userPrompt);
  FileSystem& files = services.files;
  if (const auto refusal = TakeInputs(s, in)) return Refused(prompt, *refusal);
  if (const auto refusal = RefuseBeforeCreating(s, files, services.registry)) {
    return Refused(prompt, *refusal);
  }
  if (!MakeOutputFolder(s, files, prompt)) return {};

  // The plan: the whole run, folders included, without touching the disk, so that the
  // question lists what the run will do with each file and Cancel leaves everything.
  const std::string root = ProjectRoot(s);
  ProjectUpdate update(files, root);
  const RunPlan plan = PlanRun(s, update.Guid(), services, writers);
  if (plan.failure) return Failed(prompt, *plan.failure);
  if (const auto failure = PlanFiles(update, plan)) return Failed(prompt, *failure);
  if (files.Kind(root) == PathKind::Directory &&
      !Confirmed(prompt, MessageWith(kOverwriteProjectQuestion, root),
                 PlanDetails(update.Planned(), root))) {
    return {};
  }

  FolderMaker folders(files);
  folders.Make(root);
  if (!LockProject(files, root, prompt)) return {};
  // Planned again under the lock: another run may have written the project since the
  // question, and its files and record are what this run must merge with.
  ProjectUpdate written(files, root);
  (void)PlanFiles(written, plan);
  MakeFolders(folders, plan);
  TellPlan(in, written);
  if (const auto failure = ApplyPlan(written, plan, folders)) return Failed(prompt, *failure);

  GenerationResult result = CompletedResult(written, root);
  prompt.Show(CompletionText(result, root), MessageKind::Information);
  return result;
}

}  // namespace tessel
