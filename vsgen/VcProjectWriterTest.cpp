#include <gtest/gtest.h>

#include "tests/support/Golden.h"
#include "vsgen/VcProjectElements.h"
#include "vsgen/VcProjectWriter.h"
#include "vsgen/VsTestSupport.h"

namespace tessel {
namespace {

constexpr const char* kProjectDir = R"(C:\out\P)";

// The bytes of the project file for `s` in kProjectDir; fails the test when the file goes
// anywhere else.
std::string WriteProject(ProjectSettings s) {
  s.vcProjectDir = kProjectDir;
  const GeneratedFile file = VcProjectFile(s);
  EXPECT_EQ(file.path, std::string(kProjectDir) + "\\" + s.projectName + ".vcproj");
  return EncodeTextFile(file.text, file.encoding);
}

struct ProjectCase {
  const char* golden;
  const char* projectName;
  int projectHew;
  int createSln;
  int srcEnable;
  bool emptyLists;  // empty defines and libraries
};

const ProjectCase kProjects[] = {
    // One kind: main.c in the project's own src folder, also when the project has a
    // folder of its own. The Japanese name is written in CP932.
    {"vsgen/OneKind.vcproj", "画像処理", 0, 1, 1, false},
    // Both kinds share root\src, two or three levels above the project.
    {"vsgen/BothKinds.vcproj", "Sample", 1, 0, 1, false},
    {"vsgen/BothKindsOwnFolder.vcproj", "Sample", 1, 1, 1, false},
    // No main.c: an empty source filter; empty lists give empty linker values and
    // definitions that start with ';'.
    {"vsgen/NoSource.vcproj", "Sample", 0, 0, 0, true},
};

TEST(VcProjectFileTest, MatchesGoldenFilesAndParses) {
  for (const ProjectCase& c : kProjects) {
    SCOPED_TRACE(c.golden);
    ProjectSettings s = test::SampleSettings();
    s.projectName = c.projectName;
    s.projectHew = c.projectHew;
    s.createSln = c.createSln;
    s.options.srcEnable = c.srcEnable;
    if (c.emptyLists) s.vcDefine = s.vcLibrary = "";

    const std::string bytes = WriteProject(s);
    EXPECT_TRUE(test::MatchesGolden(bytes, c.golden));
    EXPECT_TRUE(test::ParsesWithXmllint(bytes));
  }
}

// Settings texts that XML would misread, for the escaping tests.
ProjectSettings AwkwardSettings() {
  ProjectSettings s = test::SampleSettings();
  s.projectName = "R&D";
  s.vcInclude = R"(C:\R&D\<inc>)";
  s.vcDefine = R"(STR="x";A&B)";
  s.vcLibrary = R"(C:\R&D\a&b.lib)";
  return s;
}

TEST(VcProjectElementsTest, EscapeEverySettingsValue) {
  const ProjectSettings s = AwkwardSettings();

  XmlOutput project;
  vcproj::Project(project, s);
  EXPECT_TRUE(
      project.Text().starts_with("<VisualStudioProject\n"
                                 "\tProjectType=\"Visual C++\"\n"
                                 "\tVersion=\"8.00\"\n"
                                 "\tName=\"R&amp;D\"\n"
                                 "\tProjectGUID=\"{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}\"\n"
                                 "\tRootNamespace=\"R&amp;D\"\n"))
      << project.Text();

  XmlOutput compiler;
  vcproj::CompilerAttributes(compiler, s, vcproj::kRelease);
  EXPECT_EQ(compiler.Text(),
            "AdditionalIncludeDirectories=\"C:\\R&amp;D\\&lt;inc&gt;\"\n"
            "PreprocessorDefinitions=\"STR=&quot;x&quot;;A&amp;B;NDEBUG;_CONSOLE\"\n"
            "RuntimeLibrary=\"2\"\n"
            "UsePrecompiledHeader=\"0\"\n"
            "WarningLevel=\"3\"\n"
            "Detect64BitPortabilityProblems=\"false\"\n"
            "DebugInformationFormat=\"3\"\n");

  XmlOutput linker;
  vcproj::LinkerAttributes(linker, s, vcproj::kDebug);
  EXPECT_EQ(linker.Text(),
            "UseUnicodeResponseFiles=\"false\"\n"
            "AdditionalDependencies=\"a&amp;b.lib\"\n"
            "LinkIncremental=\"2\"\n"
            "AdditionalLibraryDirectories=\"C:\\R&amp;D\"\n"
            "GenerateDebugInformation=\"true\"\n"
            "SubSystem=\"1\"\n"
            "TargetMachine=\"1\"\n");
}

TEST(VcProjectFileTest, EscapedValuesReadBackAsTheSettingsText) {
  const std::string bytes = WriteProject(AwkwardSettings());
  EXPECT_TRUE(test::ParsesWithXmllint(bytes));
  // What Visual Studio reads back is the settings text itself, escaped once.
  if (test::XmllintAvailable()) {
    auto value = test::RunXmllint(
        bytes, "--xpath 'string(//Tool[@Name=\"VCCLCompilerTool\"]/@PreprocessorDefinitions)'");
    if (value.output.ends_with('\n')) value.output.pop_back();
    EXPECT_EQ(value.output, R"(STR="x";A&B;_DEBUG;_CONSOLE)");
  }
}

}  // namespace
}  // namespace tessel
