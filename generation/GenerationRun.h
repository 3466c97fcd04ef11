// One generation run: what the main dialog's "作成" button does.
//
// The status conventions meet here. Fixed by the interfaces the program keeps: the
// writers (Write...File) and ReadSdkEnvironment return 0 or -1, CreateDirectoryPath 1 or
// 0, ReadSettingsLine 0 or 1 (end of file), a UuidSource a UuidStatus (0 is success, the
// RPC statuses are failures). Ours: FileStatus (ok, or the error in words with the
// system's reason) and a `std::string* reason` out-parameter beside a kept result, so that
// every failure keeps its reason up to the message the user sees.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generation/ProjectUpdate.h"
#include "model/ProjectSettings.h"
#include "platform/Services.h"
#include "platform/UserPrompt.h"

namespace tessel {

// What the run takes from the main dialog and the source page.
struct GenerationInputs {
  int projectVc = 1;            // check box 1025
  int projectHew = 1;           // check box 1030
  int createSln = 0;            // check box 1032
  int projectCmake = 0;         // check box res::kProjectCmakeCheck
  int saveOnExit = 1;           // check box 1045
  std::string outputDirText;    // edit 1001
  std::string projectNameText;  // edit 1000
  SourceOptions workingOptions{};
  // Told, before anything is written, what the run will do with each project file: the
  // word ("write", "unchanged", "overwrite", "merge", "conflict", "backup") and the path.
  // The CLI's dry run prints it.
  std::function<void(std::string_view word, const std::string& path)> onFilePlanned;
};

struct GenerationResult {
  bool completed = false;  // ended with "完了しました！"
  // After a stop for an empty or invalid name: the edit control (1000 or 1001) that
  // gets the focus with its whole text selected; 0 otherwise.
  int focusControl = 0;
  // Files of an existing project, by their Windows paths: merged with the user's edits,
  // left as they were with the new text beside them (<file>.new), replaced with the old
  // content kept (the second of each pair is where), and files of the record that the run
  // no longer makes (left where they are).
  std::vector<std::string> merged;
  std::vector<std::pair<std::string, std::string>> conflicts;
  std::vector<std::pair<std::string, std::string>> backups;
  std::vector<std::string> leftBehind;
  // <file>.new files the user had changed, kept (the second of each pair) before the new
  // text replaced them.
  std::vector<std::pair<std::string, std::string>> keptNew;
};

// The texts of a regeneration: the record cannot be saved (the run stops before the
// first file, or after the last), and the lists that follow "完了しました！".
inline constexpr const char* kRecordFailedMessage = "記録ファイル(.tessel2)の作成に失敗しました！";
inline constexpr const char* kMergedHeading = "次のファイルは編集内容を残して更新しました：";
inline constexpr const char* kConflictHeading =
    "次のファイルは編集内容と競合したため、そのまま残しました。新しい内容は .new "
    "のファイルにあります：";
inline constexpr const char* kBackupHeading =
    "次のファイルは置き換え、元の内容を .orig のファイルに残しました：";
inline constexpr const char* kLeftBehindHeading =
    "次のファイルは今回は作成しないため、そのまま残しました：";
inline constexpr const char* kKeptNewHeading =
    "次の .new のファイルは編集されていたため、新しい内容で置き換える前に .orig "
    "のファイルに残しました：";
// Another run holds the project: said at once while the run waits for it (the window's
// wait note, tessel2-cli's standard error), and the stop when the wait ended first.
inline constexpr const char* kProjectBusyMessage =
    "別の実行がこのプロジェクトに書き込んでいます。終わるのを待っています…";
inline constexpr const char* kProjectBusyStoppedMessage =
    "別の実行がこのプロジェクトに書き込み中のため、中止しました！";

// The failure messages of the CMake project's files (the file could not be written).
inline constexpr const char* kCMakeListsFailedMessage = "CMakeLists.txtの作成に失敗しました！";
inline constexpr const char* kToolchainFailedMessage =
    "toolchain-mingw-w64.cmakeの作成に失敗しました！";
inline constexpr const char* kCompileCommandsFailedMessage =
    "compile_commands.jsonの作成に失敗しました！";
inline constexpr const char* kClangdConfigFailedMessage = ".clangdの作成に失敗しました！";

inline constexpr int kProjectNameEdit = 1000;
inline constexpr int kOutputDirEdit = 1001;

// The writers a run calls, in this order: solution, Visual Studio project, HEW workspace,
// HEW project, main.c. Each returns 0 on success, and -1 on failure with the system's
// reason in *reason. Tests replace them to watch the run.
using WriterFunction = int (*)(const ProjectSettings&, const Services&, std::string* reason);
struct GenerationWriters {
  WriterFunction solution;
  WriterFunction vcProject;
  WriterFunction hewWorkspace;
  WriterFunction hewProject;
  WriterFunction mainSource;
};
const GenerationWriters& DefaultWriters();

// Takes the dialog's inputs into `settings`, prepares the output tree and calls the
// writers of the chosen kinds. Every message goes through `prompt`; the first failing
// writer ends the run with its message.
GenerationResult RunGeneration(ProjectSettings& settings, const GenerationInputs& inputs,
                               const Services& services, UserPrompt& prompt,
                               const GenerationWriters& writers = DefaultWriters());

// What a run will do with a file, in the user's words ("新規作成", "変更なし", ...).
std::string_view ActionText(FileAction action);
// The details of the question about an existing project: one line per planned file,
// "<ActionText>：<path below the project root>".
std::string PlanDetails(const std::vector<PlannedFile>& files, const std::string& projectRoot);

// What a run with these inputs would do, planned as RunGeneration plans it (the same
// writers, the same plan per file) without writing anything or asking anything.
struct RunPreview {
  std::string stop;  // the message the run would stop with before planning; empty: none
  std::string projectRoot;
  std::vector<std::string> directories;  // the folders the run would make, in order
  std::vector<PlannedFile> files;        // in the order the run writes them
};
RunPreview PreviewGeneration(ProjectSettings settings, const GenerationInputs& inputs,
                             const Services& services,
                             const GenerationWriters& writers = DefaultWriters());

// The braced upper-case text of a UUID: {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}.
std::string FormatGuid(const Uuid& uuid);
// The UUID of a braced GUID text in that form (either case); nullopt when it is not one.
std::optional<Uuid> ParseGuid(std::string_view text);
inline constexpr const char* kFallbackGuidText = "{410039E5-3BD1-486D-88A0-71C3D920748A}";

// Whether `name` can be a Windows file name (no \ / : * ? " < > |, no control character,
// not "." or "..", not ending with a dot or a blank, no device name such as CON or nul.txt).
bool IsValidProjectName(const std::string& name);

}  // namespace tessel
