// One generation run: what the main dialog's "作成" button does.
//
// The status conventions meet here. Fixed by the interfaces the program keeps: the
// writers (Write...File) and ReadSdkEnvironment return 0 or -1, CreateDirectoryPath 1 or
// 0, ReadSettingsLine 0 or 1 (end of file), a UuidSource a UuidStatus (0 is success, the
// RPC statuses are failures). Ours: FileStatus (ok, or the error in words with the
// system's reason) and a `std::string* reason` out-parameter beside a kept result, so that
// every failure keeps its reason up to the message the user sees.
#pragma once

#include <string>

#include "model/ProjectSettings.h"
#include "platform/Services.h"
#include "platform/UserPrompt.h"

namespace tessel {

// What the run takes from the main dialog and the source page.
struct GenerationInputs {
  int projectVc = 1;            // check box 1025
  int projectHew = 1;           // check box 1030
  int createSln = 0;            // check box 1032
  int saveOnExit = 1;           // check box 1045
  std::string outputDirText;    // edit 1001
  std::string projectNameText;  // edit 1000
  SourceOptions workingOptions{};
};

struct GenerationResult {
  bool completed = false;  // ended with "完了しました！"
  // After a stop for an empty or invalid name: the edit control (1000 or 1001) that
  // gets the focus with its whole text selected; 0 otherwise.
  int focusControl = 0;
};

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

// The braced upper-case text of a UUID: {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}.
std::string FormatGuid(const Uuid& uuid);
inline constexpr const char* kFallbackGuidText = "{410039E5-3BD1-486D-88A0-71C3D920748A}";

// Whether `name` can be a Windows file name (no \ / : * ? " < > |, no control character,
// not "." or "..", not ending with a dot or a blank, no device name such as CON or nul.txt).
bool IsValidProjectName(const std::string& name);

}  // namespace tessel
