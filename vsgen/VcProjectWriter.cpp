/*
 * Builds the XML text of a Visual Studio 2005 C project and pairs it with its path and the CP932
 * encoding. VcProjectText writes the declaration and then Project, which writes the root
 * attributes and runs six group elements in a fixed order. Configurations writes one
 * ConfigurationBlock each for Debug and Release; each block writes a Tool element for every entry
 * of kTools and calls attribute functions only for the compiler and the linker. Files writes the
 * three filters of kFilters, and only the source filter holds content. All elements share one
 * XmlOutput, and each writes its attributes after Begin and before BeginChildren or End.
 */
#include "vsgen/VcProjectWriter.h"

#include <string>

#include "vsgen/LibraryAttribute.h"
#include "vsgen/VcProjectElements.h"

namespace tessel {
namespace vcproj {

void CompilerAttributes(XmlOutput& x, const ProjectSettings& s, const Configuration& c) {
  // Debug-only attributes are left out in Release rather than written with another value.
  if (c.debug) x.Attribute("Optimization", "0");
  x.Attribute("AdditionalIncludeDirectories", s.vcInclude);
  // The list is taken as it is: an empty one makes the definitions start with ';'.
  x.Attribute("PreprocessorDefinitions",
              s.vcDefine + (c.debug ? ";_DEBUG;_CONSOLE" : ";NDEBUG;_CONSOLE"));
  if (c.debug) {
    x.Attribute("MinimalRebuild", "true");
    x.Attribute("BasicRuntimeChecks", "3");
  }
  x.Attribute("RuntimeLibrary", c.debug ? "3" : "2");
  x.Attribute("UsePrecompiledHeader", "0");
  x.Attribute("WarningLevel", "3");
  x.Attribute("Detect64BitPortabilityProblems", "false");
  x.Attribute("DebugInformationFormat", c.debug ? "4" : "3");
}

void LinkerAttributes(XmlOutput& x, const ProjectSettings& s, const Configuration& c) {
  x.Attribute("UseUnicodeResponseFiles", "false");
  // Both library attributes come from the same vcLibrary list: "C:\a\x.lib;C:\b\y.lib" gives
  // "x.lib y.lib" here and "C:\a;C:\b" below.
  x.Attribute("AdditionalDependencies",
              BuildLibraryAttribute(s.vcLibrary, LibraryAttributeMode::Names));
  x.Attribute("LinkIncremental", c.debug ? "2" : "1");
  x.Attribute("AdditionalLibraryDirectories",
              BuildLibraryAttribute(s.vcLibrary, LibraryAttributeMode::Directories));
  x.Attribute("GenerateDebugInformation", c.debug ? "true" : "false");
  x.Attribute("SubSystem", "1");
  if (!c.debug) {
    x.Attribute("OptimizeReferences", "2");
    x.Attribute("EnableCOMDATFolding", "2");
  }
  x.Attribute("TargetMachine", "1");
}

namespace {

// This order makes the Debug block come before the Release block in the file.
constexpr Configuration kConfigurations[] = {kDebug, kRelease};

using ConfigurationElement = void (*)(XmlOutput&, const ProjectSettings&, const Configuration&);

// Every configuration lists all of these tools in this order; only the compiler and the
// linker carry settings.
struct Tool {
  const char* name;
  ConfigurationElement attributes;
};
// Every entry yields a Tool element, in this order; an entry with nullptr writes only its Name.
constexpr Tool kTools[] = {
    {"VCPreBuildEventTool", nullptr},
    {"VCCustomBuildTool", nullptr},
    {"VCXMLDataGeneratorTool", nullptr},
    {"VCWebServiceProxyGeneratorTool", nullptr},
    {"VCMIDLTool", nullptr},
    {"VCCLCompilerTool", CompilerAttributes},
    {"VCManagedResourceCompilerTool", nullptr},
    {"VCResourceCompilerTool", nullptr},
    {"VCPreLinkEventTool", nullptr},
    {"VCLinkerTool", LinkerAttributes},
    {"VCALinkTool", nullptr},
    {"VCManifestTool", nullptr},
    {"VCXDCMakeTool", nullptr},
    {"VCBscMakeTool", nullptr},
    {"VCFxCopTool", nullptr},
    {"VCAppVerifierTool", nullptr},
    {"VCWebDeploymentTool", nullptr},
    {"VCPostBuildEventTool", nullptr},
};

}  // namespace

void ConfigurationBlock(XmlOutput& x, const ProjectSettings& s, const Configuration& c) {
  x.Begin("Configuration");
  x.Attribute("Name", c.name);
  x.Attribute("OutputDirectory", "$(SolutionDir)$(ConfigurationName)");
  x.Attribute("IntermediateDirectory", "$(ConfigurationName)");
  x.Attribute("ConfigurationType", "1");
  x.Attribute("CharacterSet", "2");
  // WholeProgramOptimization appears only in the Release block.
  if (!c.debug) x.Attribute("WholeProgramOptimization", "1");
  x.BeginChildren();
  for (const Tool& tool : kTools) {
    x.Begin("Tool");
    x.Attribute("Name", tool.name);
    if (tool.attributes != nullptr) tool.attributes(x, s, c);
    x.End();
  }
  x.End();
}

// With one project kind the source folder lies inside the project folder; with both it
// lies in the project root, two levels up from a project beside its solution and three
// from one in its own folder.
std::string MainSourcePath(const ProjectSettings& s) {
  // Both kinds count only when both values are exactly 1.
  const bool bothKinds = s.projectVc == 1 && s.projectHew == 1;
  // For example, with both kinds and createSln 1 the path is "..\..\..\src\main.c", with createSln
  // 0 it is "..\..\src\main.c", and with one kind it is ".\src\main.c".
  const char* prefix = !bothKinds ? ".\\" : s.createSln == 1 ? "..\\..\\..\\" : "..\\..\\";
  return std::string(prefix) + "src\\main.c";
}

void MainSourceFile(XmlOutput& x, const ProjectSettings& s) {
  // Listed whenever the skeleton is wanted, whether or not writing it succeeds later.
  if (s.options.srcEnable != 1) return;
  x.Begin("File");
  x.Attribute("RelativePath", MainSourcePath(s));
  x.BeginChildren();
  x.End();
}

namespace {

struct Filter {
  const char* name;
  const char* extensions;
  const char* uniqueIdentifier;
  Element contents;
};
// The Japanese filter names reach the file in CP932 through VcProjectFile; each filter keeps its
// own fixed identifier.
constexpr Filter kFilters[] = {
    {"ソース ファイル", "cpp;c;cc;cxx;def;odl;idl;hpj;bat;asm;asmx",
     "{4FC737F1-C7A5-4376-A066-2A32D752A2FF}", MainSourceFile},
    {"ヘッダー ファイル", "h;hpp;hxx;hm;inl;inc;xsd", "{93995380-89BD-4b04-88EB-625FBE52EBFB}",
     nullptr},
    {"リソース ファイル",
     "rc;ico;cur;bmp;dlg;rc2;rct;bin;rgs;gif;jpg;jpeg;jpe;resx;tiff;tif;png;wav",
     "{67DA6AB6-F800-4c08-8B7A-83BB121AAD01}", nullptr},
};

}  // namespace

void Platforms(XmlOutput& x, const ProjectSettings&) {
  x.BeginGroup("Platforms");
  x.Begin("Platform");
  x.Attribute("Name", "Win32");
  x.End();
  x.End();
}

void ToolFiles(XmlOutput& x, const ProjectSettings&) { x.EmptyGroup("ToolFiles"); }

void Configurations(XmlOutput& x, const ProjectSettings& s) {
  x.BeginGroup("Configurations");
  for (const Configuration& c : kConfigurations) ConfigurationBlock(x, s, c);
  x.End();
}

void References(XmlOutput& x, const ProjectSettings&) { x.EmptyGroup("References"); }

void Files(XmlOutput& x, const ProjectSettings& s) {
  x.BeginGroup("Files");
  for (const Filter& filter : kFilters) {
    x.Begin("Filter");
    x.Attribute("Name", filter.name);
    x.Attribute("Filter", filter.extensions);
    x.Attribute("UniqueIdentifier", filter.uniqueIdentifier);
    x.BeginChildren();
    if (filter.contents != nullptr) filter.contents(x, s);
    x.End();
  }
  x.End();
}

void Globals(XmlOutput& x, const ProjectSettings&) { x.EmptyGroup("Globals"); }

void Project(XmlOutput& x, const ProjectSettings& s) {
  // The root's children appear in this order.
  constexpr Element kProjectContents[] = {Platforms,  ToolFiles, Configurations,
                                          References, Files,     Globals};
  x.Begin("VisualStudioProject");
  x.Attribute("ProjectType", "Visual C++");
  x.Attribute("Version", "8.00");
  x.Attribute("Name", s.projectName);
  x.Attribute("ProjectGUID", s.projectGuidText);
  x.Attribute("RootNamespace", s.projectName);
  x.Attribute("Keyword", "Win32Proj");
  x.BeginChildren();
  for (const Element element : kProjectContents) element(x, s);
  x.End();
}

}  // namespace vcproj

std::string VcProjectText(const ProjectSettings& settings) {
  XmlOutput x;
  // The declaration names shift_jis to match the CP932 encoding that VcProjectFile applies; until
  // then the text remains UTF-8.
  x.Declaration("shift_jis");
  vcproj::Project(x, settings);
  return x.Text();
}

GeneratedFile VcProjectFile(const ProjectSettings& settings) {
  // The path is vcProjectDir, one backslash, then the project name with ".vcproj".
  return {settings.vcProjectDir + "\\" + settings.projectName + ".vcproj", VcProjectText(settings),
          TextEncoding::Cp932};
}

}  // namespace tessel
