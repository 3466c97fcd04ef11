#include "generation/GenerationRun.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "cmakegen/CMakeListsWriter.h"
#include "cmakegen/EditorFilesWriter.h"
#include "cmakegen/ToolchainWriter.h"
#include "generation/DirectoryPath.h"
#include "generation/MergeEngine.h"
#include "generation/PreChecks.h"
#include "generation/ProjectUpdate.h"
#include "hewgen/HewProjectWriter.h"
#include "hewgen/HewWorkspaceWriter.h"
#include "platform/PlanningFileSystem.h"
#include "platform/TextFile.h"
#include "platform/WinPath.h"
#include "srcgen/MainSourceWriter.h"
#include "vsgen/SolutionWriter.h"
#include "vsgen/VcProjectWriter.h"

namespace tessel {
namespace {

// The text of a question with `path` in place of its "%s".
std::string WithPath(std::string_view format, const std::string& path) {
  std::string text(format);
  const auto at = text.find("%s");
  text.replace(at, 2, path);
  return text;
}

void MakeProjectGuid(ProjectSettings& s, UuidSource& uuids) {
  s.projectGuid = Uuid{};
  const UuidStatus status = uuids.Create(s.projectGuid);
  s.projectGuidText = status == kUuidOk && !s.projectGuid.IsNil() ? FormatGuid(s.projectGuid)
                                                                  : std::string(kFallbackGuidText);
}

// A failure message of the run: the fixed text and, on the line after it, the reason the
// system gave, so that the user can tell a full disk from a folder in the way.
void ShowFailure(UserPrompt& prompt, std::string_view message, const std::string& reason) {
  std::string text(message);
  if (!reason.empty()) text += "\n" + reason;
  prompt.Show(text, MessageKind::Error);
}

// The plain folder creations of a run. Their failures are not reported when they happen
// (a folder that exists already is what the run wants); a writer that then cannot create
// its file reports the failure, with the reason why the folder it needed is not there.
class Folders {
 public:
  explicit Folders(FileSystem& files) : files_(files) {}

  void Make(const std::string& path) {
    const FileStatus made = files_.CreateDirectory(path);
    if (!made && files_.Kind(path) != PathKind::Directory) unmade_.push_back({path, made.error});
  }

  // Why a writer into `folder` failed: the reason of the first folder on its way that
  // could not be made, or else the writer's own.
  const std::string& Cause(const std::string& folder, const std::string& writerReason) const {
    for (const Unmade& u : unmade_) {
      if (folder == u.path || folder.starts_with(u.path + "\\")) return u.reason;
    }
    return writerReason;
  }

 private:
  struct Unmade {
    std::string path;
    std::string reason;
  };
  FileSystem& files_;
  std::vector<Unmade> unmade_;
};

// An existing project keeps its GUID, so that its solution, version control and Visual
// Studio still see the same project: the record's, else the one in a project file of the
// project (where this run writes it first, then where other project kinds put it).
void KeepOrMakeProjectGuid(ProjectSettings& s, const std::string& projectRoot,
                           const ProjectUpdate& update, const FileSystem& files,
                           UuidSource& uuids) {
  std::optional<std::string> guid;
  if (!update.Guid().empty() && ParseGuid(update.Guid())) guid = update.Guid();
  const std::string file = "\\" + s.projectName + ".vcproj";
  const std::string p = "\\" + s.projectName;
  for (const std::string& dir : {s.vcProjectDir, projectRoot, projectRoot + p,
                                 projectRoot + "\\VC" + p, projectRoot + "\\VC" + p + p}) {
    if (guid) break;
    if (const auto bytes = files.ReadFile(dir + file)) guid = GuidInVcProject(*bytes);
  }
  if (!guid) {
    MakeProjectGuid(s, uuids);
    return;
  }
  s.projectGuid = *ParseGuid(*guid);
  s.projectGuidText = *guid;
}

// Takes what the writers write instead of writing it: the whole project is planned
// against what is on disk before its first file is written.
class TextCapture final : public FileSystem {
 public:
  explicit TextCapture(const FileSystem& below) : below_(below) {}
  PathKind Kind(std::string_view path) const override { return below_.Kind(path); }
  FileStatus CreateDirectory(std::string_view path) override {
    return FileStatus::Failure("cannot create folder " + std::string(path) + " while planning");
  }
  FileStatus WriteFile(std::string_view path, std::string_view bytes) override {
    if (WindowsRefusesName(path)) {
      return FileStatus::Failure("cannot write " + std::string(path) +
                                 ": Windows allows no such name");
    }
    written.emplace_back(std::string(path), std::string(bytes));
    return FileStatus::Success();
  }
  FileStatus CreateNewFile(std::string_view path, std::string_view bytes) override {
    return WriteFile(path, bytes);
  }
  std::optional<std::string> ReadFile(std::string_view path) const override {
    return below_.ReadFile(path);
  }
  std::string CurrentDirectory() const override { return below_.CurrentDirectory(); }
  std::string HostWorkingDirectory() const override { return below_.HostWorkingDirectory(); }
  std::optional<std::string> ReadHostFile(const std::string& path, std::size_t limit,
                                          bool* missing) const override {
    return below_.ReadHostFile(path, limit, missing);
  }
  FileStatus WriteHostFile(const std::string& path, std::string_view) override {
    return FileStatus::Failure("cannot write " + path + " while planning");
  }

  std::vector<std::pair<std::string, std::string>> written;

 private:
  const FileSystem& below_;
};

// "完了しました！", followed by what the user should know of an existing project's files,
// named below the project root.
std::string CompletionText(const GenerationResult& r, const std::string& projectRoot) {
  const auto below = [&](const std::string& path) {
    return path.starts_with(projectRoot + "\\") ? path.substr(projectRoot.size() + 1) : path;
  };
  std::string text = "完了しました！";
  const auto list = [&](const char* heading, const auto& items, auto line) {
    if (items.empty()) return;
    text += "\n\n";
    text += heading;
    for (const auto& item : items) text += "\n  " + line(item);
  };
  const auto one = [&](const std::string& path) { return below(path); };
  const auto pair = [&](const std::pair<std::string, std::string>& p) {
    return below(p.first) + " → " + below(p.second);
  };
  list(kMergedHeading, r.merged, one);
  list(kConflictHeading, r.conflicts, pair);
  list(kBackupHeading, r.backups, pair);
  list(kLeftBehindHeading, r.leftBehind, one);
  list(kKeptNewHeading, r.keptNew, pair);
  return text;
}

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

constexpr std::string_view kMkdirStep = "mkdir ";

const char* const kOutputDirMissingMessage = "出力ディレクトリ名を入力して下さい！";
const char* const kProjectNameMissingMessage = "プロジェクト名を入力して下さい！";
const char* const kProjectNameInvalidMessage = "プロジェクト名に使用できない文字が含まれています！";

// Takes the dialog's inputs into `s`; the message that stops the run when they cannot
// make a project, nullptr when they can.
const char* TakeInputs(ProjectSettings& s, const GenerationInputs& in) {
  s.outputDir.clear();
  s.projectName.clear();
  s.projectVc = in.projectVc;
  s.projectHew = in.projectHew;
  s.createSln = in.createSln;
  s.projectCmake = in.projectCmake;
  s.saveOnExit = in.saveOnExit;
  s.options = in.workingOptions;

  // '/' separates like '\\' in a Windows path: written as '\\', so that the folders the
  // run makes and the paths the project files name are one (the dry run's too).
  s.outputDir = WithBackslashes(in.outputDirText);
  if (s.outputDir.empty()) return kOutputDirMissingMessage;
  s.projectName = in.projectNameText;
  if (s.projectName.empty()) return kProjectNameMissingMessage;
  // The name becomes directory and file names; "..\\x" would write outside the output
  // directory, and a reserved character makes every writer fail half-way.
  if (!IsValidProjectName(s.projectName)) return kProjectNameInvalidMessage;
  return nullptr;
}

int FocusFor(const char* stop) {
  return stop == kOutputDirMissingMessage ? kOutputDirEdit : kProjectNameEdit;
}

struct PlannedOutput {
  std::string path;
  std::string bytes;
  const char* failure;
  std::string folder;  // where the file goes
};

// A writer that could not make its text: its message and the reason it gave.
struct PlanFailure {
  const char* message = nullptr;
  std::string reason;
};

// Plans the project at `projectRoot`: makes its folders in `services.files` (a planning
// file system), takes every writer's text and plans it in `update` against the project on
// disk. Returns the failure of the writer that failed; its message is null when none did.
PlanFailure PlanProject(ProjectSettings& s, const std::string& projectRoot,
                        const Services& services, ProjectUpdate& update,
                        std::vector<PlannedOutput>& outputs, const GenerationWriters& writers) {
  FileSystem& files = services.files;
  const auto makeDirectory = [&files](const std::string& path) {
    (void)files.CreateDirectory(path);
  };
  makeDirectory(projectRoot);
  s.srcDir = projectRoot;

  const bool bothKinds = s.projectVc == 1 && s.projectHew == 1;
  const auto kindLevels = [&](const char* kindDir) {
    // root, or root\VC\P (root\SH\P) when both kinds share the project root.
    if (!bothKinds) return projectRoot;
    makeDirectory(projectRoot + "\\" + kindDir);
    const std::string dir = projectRoot + "\\" + kindDir + "\\" + s.projectName;
    makeDirectory(dir);
    return dir;
  };
  const auto projectLevel = [&](const std::string& solutionDir) {
    if (s.createSln != 1) return solutionDir;
    const std::string dir = solutionDir + "\\" + s.projectName;
    makeDirectory(dir);
    return dir;
  };
  const auto sourceLevel = [&](const std::string& projectDir) {
    s.srcDir = (bothKinds ? projectRoot : projectDir) + "\\src";
    makeDirectory(s.srcDir);
  };

  TextCapture capture(files);
  const Services capturing{services.registry, capture, services.uuid};
  PlanFailure failed;
  const auto build = [&](WriterFunction write, const char* failure, const std::string& folder) {
    capture.written.clear();
    if (write(s, capturing, &failed.reason) != 0) {
      failed.message = failure;
      return false;
    }
    for (auto& [path, bytes] : capture.written) {
      outputs.push_back({std::move(path), std::move(bytes), failure, folder});
    }
    return true;
  };

  if (s.projectVc == 1) {
    s.vcSolutionDir = kindLevels("VC");
    s.vcProjectDir = projectLevel(s.vcSolutionDir);
    sourceLevel(s.vcProjectDir);
    KeepOrMakeProjectGuid(s, projectRoot, update, files, services.uuid);
    update.SetGuid(s.projectGuidText);
    if (!build(writers.solution, "slnファイル(VC2005)の作成に失敗しました！", s.vcSolutionDir) ||
        !build(writers.vcProject, "vcprojファイル(VC2005)の作成に失敗しました！", s.vcProjectDir)) {
      return failed;
    }
  }
  if (s.projectHew == 1) {
    s.hewWorkspaceDir = kindLevels("SH");
    s.hewProjectDir = projectLevel(s.hewWorkspaceDir);
    sourceLevel(s.hewProjectDir);
    if (!build(writers.hewWorkspace, "hwsファイル(HEW ver9.0)の作成に失敗しました！",
               s.hewWorkspaceDir) ||
        !build(writers.hewProject, "hwpファイル(HEW ver9.0)の作成に失敗しました！",
               s.hewProjectDir)) {
      return failed;
    }
  }
  if (s.options.srcEnable == 1 &&
      !build(writers.mainSource, "main.cの作成に失敗しました！", s.srcDir)) {
    return failed;
  }
  if (s.projectCmake == 1) {
    // The CMake project stays outside the tree rules of the other kinds: its files lie in
    // the project root and name the sources from there. The editors' database names host
    // paths, found through the drives of the file system the run writes to.
    const HostPathOf hostPathOf = [&files](std::string_view windowsPath) {
      return files.HostPath(windowsPath);
    };
    for (const auto& [file, failure] :
         {std::pair{CMakeListsFile(s), kCMakeListsFailedMessage},
          std::pair{ToolchainFile(s), kToolchainFailedMessage},
          std::pair{CompileCommandsFile(s, hostPathOf), kCompileCommandsFailedMessage},
          std::pair{ClangdConfigFile(s), kClangdConfigFailedMessage}}) {
      outputs.push_back(
          {file.path, EncodeTextFile(file.text, file.encoding), failure, projectRoot});
    }
  }

  for (PlannedOutput& out : outputs) {
    // A merge that the engine cannot make stops the run here, before the first file.
    if (const PlannedFile& planned = update.Plan(out.path, out.bytes);
        !planned.engineFailure.empty()) {
      return {kMergeEngineMissingMessage, planned.engineFailure};
    }
  }
  return failed;
}

}  // namespace

const GenerationWriters& DefaultWriters() {
  static constexpr GenerationWriters kWriters{WriteSolutionFile, WriteVcProjectFile,
                                              WriteHewWorkspaceFile, WriteHewProjectFile,
                                              WriteMainSourceFile};
  return kWriters;
}

std::string FormatGuid(const Uuid& u) {
  char text[39];
  std::snprintf(text, sizeof text, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned long>(u.data1), unsigned{u.data2}, unsigned{u.data3},
                unsigned{u.data4[0]}, unsigned{u.data4[1]}, unsigned{u.data4[2]},
                unsigned{u.data4[3]}, unsigned{u.data4[4]}, unsigned{u.data4[5]},
                unsigned{u.data4[6]}, unsigned{u.data4[7]});
  return text;
}

std::optional<Uuid> ParseGuid(std::string_view text) {
  constexpr std::string_view kForm = "{........-....-....-....-............}";
  if (text.size() != kForm.size()) return std::nullopt;
  std::string digits;
  for (std::size_t i = 0; i < kForm.size(); ++i) {
    const char c = text[i];
    if (kForm[i] != '.') {
      if (c != kForm[i]) return std::nullopt;
      continue;
    }
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    digits += c;
  }
  const auto hex = [&](std::size_t at, std::size_t count) {
    return std::stoul(digits.substr(at, count), nullptr, 16);
  };
  Uuid u;
  u.data1 = static_cast<std::uint32_t>(hex(0, 8));
  u.data2 = static_cast<std::uint16_t>(hex(8, 4));
  u.data3 = static_cast<std::uint16_t>(hex(12, 4));
  for (std::size_t i = 0; i < 8; ++i) u.data4[i] = static_cast<std::uint8_t>(hex(16 + 2 * i, 2));
  return u;
}

bool IsValidProjectName(const std::string& name) {
  if (name == "." || name == "..") return false;
  // No separator or drive colon either: the name is one level of folders and files.
  if (NoWindowsPathHolds(name) || name.find_first_of("\\/:") != std::string::npos) return false;
  return !name.empty() && name.back() != '.' && name.back() != ' ' && !IsWindowsDeviceName(name);
}

GenerationResult RunGeneration(ProjectSettings& s, const GenerationInputs& in,
                               const Services& services, UserPrompt& userPrompt,
                               const GenerationWriters& writers) {
  UnlockingPrompt prompt(userPrompt);
  FileSystem& files = services.files;
  Folders folders(files);

  if (const char* stop = TakeInputs(s, in)) {
    prompt.Show(stop, MessageKind::Error);
    GenerationResult stopped;
    stopped.focusControl = FocusFor(stop);
    return stopped;
  }
  if (const auto refused = RefuseBeforeCreating(s, files, prompt)) return *refused;

  if (files.Kind(s.outputDir) == PathKind::Missing) {
    const auto answer = prompt.Show(WithPath("\"%s\" は存在しません。作成しますか？", s.outputDir),
                                    MessageKind::QuestionOkCancel);
    if (answer != MessageAnswer::Ok) return {};
    if (const std::string why = RefusedNewFolder(files, s.outputDir); !why.empty()) {
      ShowFailure(prompt, "ディレクトリの作成に失敗しました！", why);
      return {};
    }
    std::string reason;
    if (CreateDirectoryPath(files, s.outputDir, &reason) == 0) {
      ShowFailure(prompt, "ディレクトリの作成に失敗しました！", reason);
      return {};
    }
  }

  // The whole run is planned first, folders included, without touching the disk: the
  // question about an existing project lists what the run will do with each file, and
  // Cancel leaves everything as it was.
  const std::string projectRoot = s.outputDir + "\\" + s.projectName;
  PlanningFileSystem planning(files);
  const Services planningServices{services.registry, planning, services.uuid};
  ProjectUpdate update(files, projectRoot);
  std::vector<PlannedOutput> outputs;
  if (const PlanFailure failure =
          PlanProject(s, projectRoot, planningServices, update, outputs, writers);
      failure.message) {
    ShowFailure(prompt, failure.message, failure.reason);
    return {};
  }
  if (files.Kind(projectRoot) == PathKind::Directory) {
    const auto answer =
        prompt.Show(WithPath("\"%s\" は既に存在します。上書きしますか？", projectRoot),
                    MessageKind::QuestionOkCancel, PlanDetails(update.Planned(), projectRoot));
    if (answer != MessageAnswer::Ok) return {};
  }
  folders.Make(projectRoot);
  // Another run into the same project (a second window, a script) waits here until this
  // one has written all its files, so that the project holds the files of one run. The
  // lock goes with the run's last message (or its end). A run that finds it held says so
  // at once and tries again on the prompt's timer, which may give up (the user cancels,
  // --wait passes). A dry run has no lock and never waits.
  FileSystem::LockAttempt lock = files.TryLockDirectory(projectRoot);
  if (lock.busy && !prompt.Wait(kProjectBusyMessage, [&] {
        lock = files.TryLockDirectory(projectRoot);
        return !lock.busy;
      })) {
    prompt.Show(kProjectBusyStoppedMessage, MessageKind::Error);
    return {};
  }
  prompt.Hold(std::move(lock.lock));
  for (const std::string& step : planning.Steps()) {
    if (step.starts_with(kMkdirStep)) folders.Make(step.substr(kMkdirStep.size()));
  }
  // A level the plan could not make (a file in its way) is tried for real too, so that
  // the failure of the file in it names the folder's reason.
  for (const PlannedOutput& out : outputs) {
    for (std::size_t at = out.folder.find('\\', projectRoot.size() + 1);;) {
      folders.Make(out.folder.substr(0, at));
      if (at == std::string::npos) break;
      at = out.folder.find('\\', at + 1);
    }
  }
  // Planned again under the lock: another run may have written the project since the
  // question, and its files and record are what this run must merge with.
  ProjectUpdate written(files, projectRoot);
  if (!update.Guid().empty()) written.SetGuid(update.Guid());
  for (const PlannedOutput& out : outputs) written.Plan(out.path, out.bytes);
  if (in.onFilePlanned) {
    for (const PlannedFile& planned : written.Planned()) {
      if (!planned.inTheWay.empty()) {
        // What the run would stop at: "error FILE: REASON".
        in.onFilePlanned("error", planned.path + ": " + std::strerror(EISDIR));
        continue;
      }
      in.onFilePlanned(ActionWord(planned.plan.action), planned.path);
      if (planned.touchedNew) in.onFilePlanned("backup", planned.path + ".new");
    }
  }
  // A file of the plan that could not be written: its message, with the reason why its
  // folder is missing when that is the cause.
  const auto failed = [&](const PlannedOutput& out, const FileStatus& status) {
    ShowFailure(prompt, out.failure, folders.Cause(out.folder, status.error));
  };
  if (const FileStatus begun = written.Begin(); !begun) {
    // The record is saved as the first step of writing the first file: its failure is
    // that file's (in a new project, the folder that refuses both).
    const auto first = std::find_if(written.Planned().begin(), written.Planned().end(),
                                    [](const PlannedFile& f) { return WritesFile(f.plan.action); });
    failed(outputs[first - written.Planned().begin()], begun);
    return {};
  }
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    if (const FileStatus applied = written.Apply(i); !applied) {
      (void)written.Finish();  // the files written so far, as far as it can
      failed(outputs[i], applied);
      return {};
    }
  }
  if (const FileStatus finished = written.Finish(); !finished) {
    ShowFailure(prompt, kRecordFailedMessage, finished.error);
    return {};
  }

  GenerationResult result{true, 0, {}, {}, {}, {}, {}};
  for (const PlannedFile& f : written.Planned()) {
    if (f.plan.action == FileAction::Merge) result.merged.push_back(f.path);
    if (f.plan.action == FileAction::Conflict) result.conflicts.emplace_back(f.path, f.sideFile);
    if (f.plan.action == FileAction::Backup) result.backups.emplace_back(f.path, f.sideFile);
    if (!f.newBackup.empty()) result.keptNew.emplace_back(f.sideFile, f.newBackup);
  }
  for (const std::string& relative : written.LeftBehind()) {
    result.leftBehind.push_back(projectRoot + "\\" + relative);
  }
  prompt.Show(CompletionText(result, projectRoot), MessageKind::Information);
  return result;
}

std::string_view ActionText(FileAction action) {
  switch (action) {
    case FileAction::Write:
      return "新規作成";
    case FileAction::Unchanged:
      return "変更なし";
    case FileAction::Overwrite:
      return "上書き";
    case FileAction::Merge:
      return "編集内容とマージ";
    case FileAction::Conflict:
      return "競合（新しい内容を .new に書き出し）";
    case FileAction::Backup:
      return "上書き（元のファイルを .orig に保存）";
  }
  return "";
}

std::string PlanDetails(const std::vector<PlannedFile>& files, const std::string& projectRoot) {
  std::string text;
  for (const PlannedFile& f : files) {
    const bool below = f.path.starts_with(projectRoot + "\\");
    const std::string name = below ? f.path.substr(projectRoot.size() + 1) : f.path;
    text += std::string(ActionText(f.plan.action)) + "：" + name + "\n";
  }
  return text;
}

RunPreview PreviewGeneration(ProjectSettings s, const GenerationInputs& in,
                             const Services& services, const GenerationWriters& writers) {
  RunPreview preview;
  if (const char* stop = TakeInputs(s, in)) {
    preview.stop = stop;
    return preview;
  }
  PlanningFileSystem planning(services.files);
  const Services planningServices{services.registry, planning, services.uuid};
  if (planning.Kind(s.outputDir) == PathKind::Missing)
    (void)CreateDirectoryPath(planning, s.outputDir);
  preview.projectRoot = s.outputDir + "\\" + s.projectName;
  ProjectUpdate update(planning, preview.projectRoot);
  std::vector<PlannedOutput> outputs;
  if (const PlanFailure failure =
          PlanProject(s, preview.projectRoot, planningServices, update, outputs, writers);
      failure.message) {
    preview.stop = failure.message;
    return preview;
  }
  for (const std::string& step : planning.Steps()) {
    if (step.starts_with(kMkdirStep)) preview.directories.push_back(step.substr(kMkdirStep.size()));
  }
  preview.files = update.Planned();
  return preview;
}

}  // namespace tessel
