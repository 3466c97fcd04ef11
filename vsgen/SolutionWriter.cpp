/*
 * Builds the text of a Visual Studio 2005 solution that holds one project, and pairs that text
 * with its path and encoding. SolutionText runs Header, Project and Global in that order on one
 * shared TextOutput. Global then runs the three GlobalSection writers between its Global and
 * EndGlobal lines. Each writer keeps its Indent and Outdent calls in pairs, so a line's depth
 * depends only on the order of the calls. The project GUID text appears in both the Project line
 * and the ProjectConfigurations lines.
 */
#include "vsgen/SolutionWriter.h"

#include <string>

#include "vsgen/SolutionElements.h"

namespace tessel {
namespace sln {
namespace {

// The project-type GUID of a Visual C++ project.
constexpr const char* kVcProjectType = "{8BC9CEB8-8B4A-11D0-8D11-00A0C91BC942}";
// Both configuration loops below walk this array in order, so each section lists Debug before
// Release; an entry added here appears in both sections.
constexpr const char* kConfigurations[] = {"Debug|Win32", "Release|Win32"};

}  // namespace

std::string ProjectReference(const ProjectSettings& s) {
  const std::string file = s.projectName + ".vcproj";
  // Only createSln == 1 adds the folder: "Sample" gives "Sample\Sample.vcproj", while 0 or any
  // other value gives "Sample.vcproj".
  return s.createSln == 1 ? s.projectName + "\\" + file : file;
}

void Header(TextOutput& out, const ProjectSettings&) {
  // The byte-order mark stands alone on the first line.
  out.RawLine("");
  out.Line("Microsoft Visual Studio Solution File, Format Version 9.00");
  out.Line("# Visual Studio 2005");
}

void Project(TextOutput& out, const ProjectSettings& s) {
  // The name is written as given, with no quoting or escaping of its own.
  out.Line(std::string("Project(\"") + kVcProjectType + "\") = \"" + s.projectName + "\", \"" +
           ProjectReference(s) + "\", \"" + s.projectGuidText + "\"");
  out.Line("EndProject");
}

void SolutionConfigurations(TextOutput& out, const ProjectSettings&) {
  out.Line("GlobalSection(SolutionConfigurationPlatforms) = preSolution");
  // Every Indent here is matched by the Outdent below; a missing one would shift every later line,
  // EndGlobal included.
  out.Indent();
  for (const char* configuration : kConfigurations) {
    out.Line(std::string(configuration) + " = " + configuration);
  }
  out.Outdent();
  out.Line("EndGlobalSection");
}

void ProjectConfigurations(TextOutput& out, const ProjectSettings& s) {
  out.Line("GlobalSection(ProjectConfigurationPlatforms) = postSolution");
  out.Indent();
  for (const char* configuration : kConfigurations) {
    // With GUID text "{G}" this writes "{G}.Debug|Win32.ActiveCfg = Debug|Win32" and
    // "{G}.Debug|Win32.Build.0 = Debug|Win32".
    const std::string prefix = s.projectGuidText + "." + configuration;
    out.Line(prefix + ".ActiveCfg = " + configuration);
    out.Line(prefix + ".Build.0 = " + configuration);
  }
  out.Outdent();
  out.Line("EndGlobalSection");
}

void SolutionProperties(TextOutput& out, const ProjectSettings&) {
  out.Line("GlobalSection(SolutionProperties) = preSolution");
  out.Indent();
  out.Line("HideSolutionNode = FALSE");
  out.Outdent();
  out.Line("EndGlobalSection");
}

void Global(TextOutput& out, const ProjectSettings& s) {
  // The sections appear in the file in this order, each indented one level under Global.
  constexpr Element kSections[] = {SolutionConfigurations, ProjectConfigurations,
                                   SolutionProperties};
  out.Line("Global");
  out.Indent();
  for (const Element section : kSections) section(out, s);
  out.Outdent();
  out.Line("EndGlobal");
}

}  // namespace sln

std::string SolutionText(const ProjectSettings& settings) {
  // Header, Project and Global are the whole file, written top to bottom; no element writes
  // outside this sequence.
  constexpr sln::Element kSolution[] = {sln::Header, sln::Project, sln::Global};
  TextOutput out;
  for (const sln::Element element : kSolution) element(out, settings);
  return out.Text();
}

GeneratedFile SolutionFile(const ProjectSettings& settings) {
  // UTF-8 with a byte-order mark, so that Visual Studio reads a Japanese project name as
  // the same name that the project file and its folder carry.
  return {settings.vcSolutionDir + "\\" + settings.projectName + ".sln", SolutionText(settings),
          TextEncoding::Utf8WithBom};
}

}  // namespace tessel
