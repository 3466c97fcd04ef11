#include <gtest/gtest.h>

#include "platform/Codepage.h"
#include "tests/support/Golden.h"
#include "tests/support/MemoryFileSystem.h"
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
  test::NoRegistry registry;
  test::FixedUuidSource uuids({});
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

TEST(WriteVcProjectFileTest, EscapesSettingsValues) {
  ProjectSettings s = test::SampleSettings();
  s.projectName = "R&D";
  s.vcInclude = R"(C:\R&D\<inc>)";
  s.vcDefine = R"(STR="x";A&B)";
  s.vcLibrary = R"(C:\R&D\a&b.lib)";

  const std::string bytes = WriteProject(s);
  const std::string text = Cp932ToUtf8(bytes);
  for (const char* line : {
           "\tName=\"R&amp;D\"\r\n",
           "\tRootNamespace=\"R&amp;D\"\r\n",
           "\tAdditionalIncludeDirectories=\"C:\\R&amp;D\\&lt;inc&gt;\"\r\n",
           "\tPreprocessorDefinitions=\"STR=&quot;x&quot;;A&amp;B;_DEBUG;_CONSOLE\"\r\n",
           "\tAdditionalDependencies=\"a&amp;b.lib\"\r\n",
           "\tAdditionalLibraryDirectories=\"C:\\R&amp;D\"\r\n",
       }) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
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
  test::NoRegistry registry;
  test::FixedUuidSource uuids({});
  ProjectSettings s = test::SampleSettings();
  s.projectName = "Sample";

  for (const char* folder : {kProjectDir, R"(C:\missing)"}) {
    SCOPED_TRACE(folder);
    s.vcProjectDir = folder;
    EXPECT_EQ(WriteVcProjectFile(s, {registry, files, uuids}), -1);
  }
  EXPECT_TRUE(files.log.empty());
}

}  // namespace
}  // namespace tessel
