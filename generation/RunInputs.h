// What a generation run takes from the main dialog (or the command line), and the
// refusals of inputs that cannot make a project.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/ProjectSettings.h"

namespace tessel {

struct GenerationInputs {
  bool projectVc = true;      // make the Visual Studio project
  bool projectHew = true;     // make the HEW project
  bool createSln = false;     // each project in a folder of its own below the solution's
  bool projectCmake = false;  // make the CMake project of the host program
  bool saveOnExit = true;     // save the settings when the program ends
  std::string outputDirText;
  std::string projectNameText;
  SourceOptions workingOptions{};
  // Told, before anything is written, what the run will do with each project file: the
  // word ("write", "unchanged", "overwrite", "merge", "conflict", "backup") and the path.
  // The CLI's dry run prints it.
  std::function<void(std::string_view word, const std::string& path)> onFilePlanned;
};

// Where the user should go to mend a refused input; the dialog maps it to its control.
enum class FocusTarget { None, OutputFolder, ProjectName };

// An input that stops the run before anything is made: the message (an error) and where
// the focus goes.
struct Refusal {
  std::string message;
  FocusTarget focus = FocusTarget::None;
};

// Takes the inputs into the record (the kinds, the flags, the options, the output folder
// and the project name); the refusal of an empty folder or name, or of a name that cannot
// be a file name. The folder and name are cleared first and taken one after the other,
// each as it was typed, until the first refusal.
std::optional<Refusal> TakeInputs(ProjectSettings& settings, const GenerationInputs& inputs);

// Whether `name` can be a Windows file name (no \ / : * ? " < > |, no control character,
// not "." or "..", not ending with a dot or a blank, no device name such as CON or nul.txt).
bool IsValidProjectName(const std::string& name);

}  // namespace tessel
