#include "generation/GenerationRun.h"

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "generation/DirectoryPath.h"
#include "generation/PreChecks.h"
#include "hewgen/HewProjectWriter.h"
#include "hewgen/HewWorkspaceWriter.h"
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

// Calls one writer, whose file goes into `folder`; on failure shows its message.
bool Run(WriterFunction write, const char* failure, const std::string& folder,
         const Folders& folders, const ProjectSettings& s, const Services& services,
         UserPrompt& prompt) {
  std::string reason;
  if (write(s, services, &reason) == 0) return true;
  ShowFailure(prompt, failure, folders.Cause(folder, reason));
  return false;
}

// The run's message boxes, which drop the lock of the project before they show anything:
// a box waits for the user, and another run into the project must not wait for them.
class UnlockingPrompt final : public UserPrompt {
 public:
  explicit UnlockingPrompt(UserPrompt& shown) : shown_(shown) {}
  // Holds `lock` until the next message.
  void Hold(std::unique_ptr<DirectoryLock> lock) { lock_ = std::move(lock); }
  MessageAnswer Show(std::string_view text, MessageKind kind) override {
    lock_.reset();
    return shown_.Show(text, kind);
  }

 private:
  UserPrompt& shown_;
  std::unique_ptr<DirectoryLock> lock_;
};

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

bool IsValidProjectName(const std::string& name) {
  if (name == "." || name == "..") return false;
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7F) return false;
    if (std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos) {
      return false;
    }
  }
  return !name.empty() && name.back() != '.' && name.back() != ' ' && !IsWindowsDeviceName(name);
}

GenerationResult RunGeneration(ProjectSettings& s, const GenerationInputs& in,
                               const Services& services, UserPrompt& userPrompt,
                               const GenerationWriters& writers) {
  UnlockingPrompt prompt(userPrompt);
  FileSystem& files = services.files;
  Folders folders(files);
  const auto makeDirectory = [&folders](const std::string& path) { folders.Make(path); };

  s.outputDir.clear();
  s.projectName.clear();
  s.projectVc = in.projectVc;
  s.projectHew = in.projectHew;
  s.createSln = in.createSln;
  s.saveOnExit = in.saveOnExit;
  s.options = in.workingOptions;

  s.outputDir = in.outputDirText;
  if (s.outputDir.empty()) {
    prompt.Show("出力ディレクトリ名を入力して下さい！", MessageKind::Error);
    return {false, kOutputDirEdit};
  }
  s.projectName = in.projectNameText;
  if (s.projectName.empty()) {
    prompt.Show("プロジェクト名を入力して下さい！", MessageKind::Error);
    return {false, kProjectNameEdit};
  }
  // The name becomes directory and file names; "..\x" would write outside the output
  // directory, and a reserved character makes every writer fail half-way.
  if (!IsValidProjectName(s.projectName)) {
    prompt.Show("プロジェクト名に使用できない文字が含まれています！", MessageKind::Error);
    return {false, kProjectNameEdit};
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

  const std::string projectRoot = s.outputDir + "\\" + s.projectName;
  if (files.Kind(projectRoot) == PathKind::Directory) {
    const auto answer =
        prompt.Show(WithPath("\"%s\" は既に存在します。上書きしますか？", projectRoot),
                    MessageKind::QuestionOkCancel);
    if (answer != MessageAnswer::Ok) return {};
  }
  makeDirectory(projectRoot);
  // Another run into the same project (a second window, a script) waits here until this
  // one has written all its files, so that the project holds the files of one run. The
  // lock goes with the run's last message (or its end).
  prompt.Hold(files.LockDirectory(projectRoot));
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

  if (s.projectVc == 1) {
    s.vcSolutionDir = kindLevels("VC");
    s.vcProjectDir = projectLevel(s.vcSolutionDir);
    sourceLevel(s.vcProjectDir);
    MakeProjectGuid(s, services.uuid);
    if (!Run(writers.solution, "slnファイル(VC2005)の作成に失敗しました！", s.vcSolutionDir,
             folders, s, services, prompt)) {
      return {};
    }
    if (!Run(writers.vcProject, "vcprojファイル(VC2005)の作成に失敗しました！", s.vcProjectDir,
             folders, s, services, prompt)) {
      return {};
    }
  }
  if (s.projectHew == 1) {
    s.hewWorkspaceDir = kindLevels("SH");
    s.hewProjectDir = projectLevel(s.hewWorkspaceDir);
    sourceLevel(s.hewProjectDir);
    if (!Run(writers.hewWorkspace, "hwsファイル(HEW ver9.0)の作成に失敗しました！",
             s.hewWorkspaceDir, folders, s, services, prompt)) {
      return {};
    }
    if (!Run(writers.hewProject, "hwpファイル(HEW ver9.0)の作成に失敗しました！", s.hewProjectDir,
             folders, s, services, prompt)) {
      return {};
    }
  }
  if (s.options.srcEnable == 1 && !Run(writers.mainSource, "main.cの作成に失敗しました！", s.srcDir,
                                       folders, s, services, prompt)) {
    return {};
  }

  prompt.Show("完了しました！", MessageKind::Information);
  return {true, 0};
}

}  // namespace tessel
