// The elements of the Visual Studio project file, in the order VcProjectText writes them.
// Each appends to `x` and decides for itself what it writes; tests check one element at a
// time through them.
#pragma once

#include <string>

#include "model/ProjectSettings.h"
#include "vsgen/XmlOutput.h"

namespace tessel::vcproj {

// What differs between the two build configurations.
struct Configuration {
  const char* name;
  bool debug;
};
inline constexpr Configuration kDebug{"Debug|Win32", true};
inline constexpr Configuration kRelease{"Release|Win32", false};

using Element = void (*)(XmlOutput& x, const ProjectSettings& s);

// <VisualStudioProject ...>: its attributes, then the elements below as its children.
void Project(XmlOutput& x, const ProjectSettings& s);
void Platforms(XmlOutput& x, const ProjectSettings& s);
void ToolFiles(XmlOutput& x, const ProjectSettings& s);
// Both configurations, each a ConfigurationBlock.
void Configurations(XmlOutput& x, const ProjectSettings& s);
void References(XmlOutput& x, const ProjectSettings& s);
// The three filters; the source filter holds MainSourceFile.
void Files(XmlOutput& x, const ProjectSettings& s);
void Globals(XmlOutput& x, const ProjectSettings& s);

// <Configuration ...> with every tool of the configuration in order.
void ConfigurationBlock(XmlOutput& x, const ProjectSettings& s, const Configuration& c);
// The attributes of the compiler and the linker tool (the other tools carry none).
void CompilerAttributes(XmlOutput& x, const ProjectSettings& s, const Configuration& c);
void LinkerAttributes(XmlOutput& x, const ProjectSettings& s, const Configuration& c);

// <File RelativePath=...> for main.c, when the skeleton is wanted (srcEnable 1).
void MainSourceFile(XmlOutput& x, const ProjectSettings& s);
// The path of main.c as seen from the project file's folder.
std::string MainSourcePath(const ProjectSettings& s);

}  // namespace tessel::vcproj
