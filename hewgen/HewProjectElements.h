// The elements of the HEW project file, in the order HewProjectText writes them. Each
// appends its sections to `out`; tests check one element at a time through them.
#pragma once

#include <string>

#include "model/ProjectSettings.h"
#include "platform/TextOutput.h"

namespace tessel::hwp {

// What every element looks at.
struct Project {
  const ProjectSettings& settings;
  std::string filePath;    // hewProjectDir\<projectName>.hwp
  std::string mainSource;  // srcDir\main.c when main.c belongs to the project, else empty
};

// The project of `settings`: main.c belongs to it when srcEnable is 1.
Project ProjectOf(const ProjectSettings& settings);

using Element = void (*)(TextOutput& out, const Project& p);

void Version(TextOutput& out, const Project& p);
// [PROJECT_DETAILS], [INFORMATION] and [TOOL_CHAIN].
void Details(TextOutput& out, const Project& p);
void Configurations(TextOutput& out, const Project& p);
void BuildPhases(TextOutput& out, const Project& p);
// [EXTENSIONS] and [FILE_GROUPS] of every file type.
void FileTypes(TextOutput& out, const Project& p);
void PhaseOrder(TextOutput& out, const Project& p);
void Scrap(TextOutput& out, const Project& p);
// [PROJECT_FILES]: main.c when it belongs to the project.
void ProjectFiles(TextOutput& out, const Project& p);
void Sessions(TextOutput& out, const Project& p);
// Per configuration: the option sets of each tool and the option records (HewOptionLine).
void ConfigurationBlocks(TextOutput& out, const Project& p);
void SessionConfigurations(TextOutput& out, const Project& p);
// [EXT_DEBUGGER_INFO] and the closing [END].
void Closing(TextOutput& out, const Project& p);

}  // namespace tessel::hwp
