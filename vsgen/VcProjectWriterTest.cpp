#include <gtest/gtest.h>

#include "tests/support/Golden.h"
#include "tests/support/MemoryFileSystem.h"
#include "vsgen/VcProjectElements.h"
#include "vsgen/VcProjectWriter.h"
#include "vsgen/VsTestSupport.h"

namespace tessel {
namespace {

using test::MemoryFileSystem;

constexpr const char* kProjectDir = R"(C:\out\P)";

// Writes the project file for `s` into kProjectDir of a fresh file system and gives its
// bytes; fails the test when the writer fails or writes anything else.
std::string WriteProject(ProjectSettings s) {
  MemoryFileSystem files;
  files.AddDirectories(kProjectDir);
  test::MemoryRegistry registry;  // empty
  test::FixedUuidSource uuids;
  s.vcProjectDir = kProjectDir;
  EXPECT_EQ(WriteVcProjectFile(s, {registry, files, uuids}), 0);
  const std::string path = std::string(kProjectDir) + "\\" + s.projectName + ".vcproj";
  EXPECT_EQ(files.log, std::vector<std::string>{"write " + path});
  return files.Contents(path);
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

TEST(WriteVcProjectFileTest, MatchesGoldenFilesAndParses) {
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

TEST(WriteVcProjectFileTest, EscapedValuesReadBackAsTheSettingsText) {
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

TEST(WriteVcProjectFileTest, ReportsAFileThatCannotBeWritten) {
  MemoryFileSystem files;
  files.AddDirectories(kProjectDir);
  files.FailWritesTo(std::string(kProjectDir) + "\\Sample.vcproj");
  test::MemoryRegistry registry;  // empty
  test::FixedUuidSource uuids;
  ProjectSettings s = test::SampleSettings();
  s.projectName = "Sample";

  for (const char* folder : {kProjectDir, R"(C:\missing)"}) {
    SCOPED_TRACE(folder);
    s.vcProjectDir = folder;
    std::string reason;
    EXPECT_EQ(WriteVcProjectFile(s, {registry, files, uuids}, &reason), -1);
    // The file system's own reason, passed on unchanged.
    EXPECT_EQ(reason, files.WriteFile(std::string(folder) + "\\Sample.vcproj", "x").error);
  }
  EXPECT_TRUE(files.log.empty());
}

}  // namespace
}  // namespace tessel
