// The host program's settings as the CMake project and the editors' files take them: the
// host-side lists of the record split into their entries, where the files lie below the
// project root, and the name CMake gives the program.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/ProjectSettings.h"

namespace tessel {

struct HostProgramLists {
  std::vector<std::string> includeFolders;  // Windows paths, as written
  std::vector<std::string> definitions;
  std::vector<std::string> libraryFiles;  // entries with a folder: linked by their path
  std::vector<std::string> libraryNames;  // bare names without ".lib": linked by name
  // Entries holding a Visual Studio macro ("$(ProjectDir)inc"), which nothing outside
  // Visual Studio can expand, each after the words of its list ("include folder ...").
  std::vector<std::string> leftOut;
};

// The entries of vcInclude, vcDefine and vcLibrary. Empty entries are skipped; every
// other entry keeps its text as written.
HostProgramLists ReadHostProgramLists(const ProjectSettings& s);

// Whether `entry` holds a Visual Studio macro, "$(" ... ")".
bool HoldsVisualStudioMacro(std::string_view entry);

// The source folder (srcDir) below the project root with '/' between names: "src",
// "Demo/src", or "" when the sources lie in the root itself.
std::string SourceFolderBelowRoot(const ProjectSettings& s);

// The name of the CMake target and project: the project name when CMake takes it as a
// target name (ASCII letters, digits and _ . + -, and none of the names CMake or this
// project reserve), otherwise "host_program"; the program file keeps the project name.
std::string HostTargetName(const ProjectSettings& s);

// The host path of a Windows path through the prefix's drives; nullopt when no drive
// holds it. The editors' files are written with host paths found when they are made.
using HostPathOf = std::function<std::optional<std::string>(std::string_view windowsPath)>;

}  // namespace tessel
