#include "generation/RunInputs.h"

#include "generation/PreChecks.h"
#include "generation/RunMessages.h"
#include "platform/WinPath.h"

namespace tessel {

std::optional<Refusal> TakeInputs(ProjectSettings& s, const GenerationInputs& in) {
  s.outputDir.clear();
  s.projectName.clear();
  s.projectVc = in.projectVc ? 1 : 0;
  s.projectHew = in.projectHew ? 1 : 0;
  s.createSln = in.createSln ? 1 : 0;
  s.projectCmake = in.projectCmake ? 1 : 0;
  s.saveOnExit = in.saveOnExit ? 1 : 0;
  s.options = in.workingOptions;

  // '/' separates like '\\' in a Windows path: written as '\\', so that the folders the
  // run makes and the paths the project files name are one (the dry run's too).
  s.outputDir = WithBackslashes(in.outputDirText);
  if (s.outputDir.empty()) return Refusal{kOutputDirMissingMessage, FocusTarget::OutputFolder};
  s.projectName = in.projectNameText;
  if (s.projectName.empty()) return Refusal{kProjectNameMissingMessage, FocusTarget::ProjectName};
  // The name becomes directory and file names; "..\\x" would write outside the output
  // directory, and a reserved character makes every writer fail half-way.
  if (!IsValidProjectName(s.projectName)) {
    return Refusal{kProjectNameInvalidMessage, FocusTarget::ProjectName};
  }
  return std::nullopt;
}

bool IsValidProjectName(const std::string& name) {
  if (name == "." || name == "..") return false;
  // No separator or drive colon either: the name is one level of folders and files.
  if (NoWindowsPathHolds(name) || name.find_first_of("\\/:") != std::string::npos) return false;
  return !name.empty() && name.back() != '.' && name.back() != ' ' && !IsWindowsDeviceName(name);
}

}  // namespace tessel
