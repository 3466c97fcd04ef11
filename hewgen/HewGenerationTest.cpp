// The generation run with the HEW kind, end to end: where the files land and which
// directories they name, in memory and on a Wine-style prefix.
#include <gtest/gtest.h>

#include <algorithm>

#include "generation/GenerationRun.h"
#include "hewgen/HewTestSupport.h"
#include "model/SdkEnvironment.h"
#include "platform/HostFileSystem.h"
#include "platform/WineRegistry.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/OutputTree.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestPrefix.h"

namespace tessel {
namespace {

using test::HewFile;
using test::ReadHewFile;

using Row = test::OutputTreeRow;

std::string WorkspaceFile(const Row& row) { return row.hewWorkspaceDir + "\\Demo.hws"; }
std::string ProjectFile(const Row& row) { return row.hewProjectDir + "\\Demo.hwp"; }

// The rows of the output tree with the HEW kind, root being C:\Out\Demo.
std::vector<Row> HewRows() {
  std::vector<Row> rows;
  // Rows of both kinds are kept as well, so each layout of the HEW folders is covered.
  for (const Row& row : test::OutputTree("C:\\Out", "Demo")) {
    if (row.projectHew == 1) rows.push_back(row);
  }
  return rows;
}

// Runs a generation from the start-up defaults of the registered SDK into C:\Out.
void Generate(const Row& row, const Services& services) {
  ProjectSettings settings;
  // A failed ASSERT here ends only Generate; the test itself goes on to CheckHewFiles.
  ASSERT_TRUE(ReadSdkEnvironment(settings, services.registry));
  GenerationInputs inputs;
  inputs.projectVc = row.projectVc;
  inputs.projectHew = row.projectHew;
  inputs.createSln = row.createSln;
  inputs.outputDirText = "C:\\Out";
  inputs.projectNameText = "Demo";
  // The working options are the defaults just read from the SDK, so the run sees no user change.
  inputs.workingOptions = settings.options;
  test::ScriptedPrompt prompt;
  RunGeneration(settings, inputs, services, prompt);
  // Whether the run then completes depends on the writers after these two as well.
  for (const auto& message : prompt.shown) {
    // Every message the prompt showed is checked for the text "HEW ver9.0".
    EXPECT_EQ(message.text.find("HEW ver9.0"), std::string::npos) << message.text;
  }
}

// Both files are where the row says, and every directory they name is the project's own.
void CheckHewFiles(const Row& row, const FileSystem& files) {
  const std::string projectDir = row.hewProjectDir;
  const std::string mainSource = row.srcDir + "\\main.c";
  const std::string hwsPath = WorkspaceFile(row);
  const std::string hwpPath = ProjectFile(row);

  HewFile hws, hwp;
  // A missing file reads as empty text, so ReadHewFile fails and the message names the path.
  ASSERT_TRUE(ReadHewFile(files.ReadFile(hwsPath).value_or(""), hws)) << hwsPath;
  ASSERT_TRUE(ReadHewFile(files.ReadFile(hwpPath).value_or(""), hwp)) << hwpPath;
  // The records hold paths in double quotes, so the expected values are quoted the same way.
  const auto q = [](const std::string& text) { return "\"" + text + "\""; };

  ASSERT_EQ(hws.Records("WORKSPACE_DETAILS").size(), 1u);
  // In these records the second field is the project folder and the third is the file's own path.
  EXPECT_EQ(hws.Records("WORKSPACE_DETAILS")[0][1], q(projectDir));
  EXPECT_EQ(hws.Records("WORKSPACE_DETAILS")[0][2], q(hwsPath));
  ASSERT_EQ(hws.Records("PROJECTS").size(), 1u);
  EXPECT_EQ(hws.Records("PROJECTS")[0][1], q(projectDir));
  EXPECT_EQ(hws.Records("PROJECTS")[0][2], q(hwpPath));
  ASSERT_EQ(hws.Records("HELP_FILES").size(), 1u);
  // The help file lies under the HEW Location set in the registry.
  EXPECT_EQ(hws.Records("HELP_FILES")[0][0],
            q("C:\\Renesas\\Hew\\tools\\renesas\\sh\\9_1_0\\hew\\stdlib.hlp"));

  ASSERT_EQ(hwp.Records("PROJECT_DETAILS").size(), 1u);
  EXPECT_EQ(hwp.Records("PROJECT_DETAILS")[0][1], q(projectDir));
  EXPECT_EQ(hwp.Records("PROJECT_DETAILS")[0][2], q(hwpPath));
  const auto& configurations = hwp.Records("CONFIGURATIONS");
  ASSERT_EQ(configurations.size(), 2u);
  // Debug comes first and Release second, each below the project folder.
  EXPECT_EQ(configurations[0][1], q(projectDir + "\\Debug"));
  EXPECT_EQ(configurations[1][1], q(projectDir + "\\Release"));
  ASSERT_EQ(hwp.Records("SESSIONS").size(), 1u);
  EXPECT_EQ(hwp.Records("SESSIONS")[0][1], q(projectDir + "\\DefaultSession.hsf"));
  ASSERT_EQ(hwp.Records("PROJECT_FILES").size(), 1u);
  EXPECT_EQ(hwp.Records("PROJECT_FILES")[0][0], q(mainSource));
  for (const char* compiler :
       {"OPTIONS_Debug_Renesas SH C/C++ Compiler", "OPTIONS_Release_Renesas SH C/C++ Compiler"}) {
    // Each compiler option section has three records, and the third names the main source first.
    ASSERT_EQ(hwp.Records(compiler).size(), 3u);
    EXPECT_EQ(hwp.Records(compiler)[2][0], q(mainSource));
  }
}

class HewGenerationRun : public ::testing::TestWithParam<Row> {};

TEST_P(HewGenerationRun, InMemory) {
  const Row& row = GetParam();
  test::MemoryRegistry registry;
  // These are the same three registry values that the Wine test writes into system.reg.
  registry.Set(kSdkRegistryKey, "Product", "Qx530");
  registry.Set(std::string(kSdkRegistryKey) + "\\Qx530", "Path", "C:\\SDK");
  registry.Set("SOFTWARE\\Renesas\\AutoUpdate\\HEW", "Location", "C:\\Renesas\\Hew");
  test::MemoryFileSystem files;
  // Only C:\Out exists beforehand, so the run must make every folder below it.
  files.AddDirectories("C:\\Out");
  RandomUuidSource uuid;
  Generate(row, {registry, files, uuid});
  CheckHewFiles(row, files);

  // The workspace is written first, the project right after it.
  const auto written = [&files](const std::string& path) {
    // This is the position of the "write <path>" entry in the log. A path never written gives the
    // log's size.
    return std::find(files.log.begin(), files.log.end(), "write " + path) - files.log.begin();
  };
  // The project file must be the very next write after the workspace.
  EXPECT_EQ(written(WorkspaceFile(row)) + 1, written(ProjectFile(row)));
}

TEST_P(HewGenerationRun, OnAWinePrefix) {
  const Row& row = GetParam();
  test::TestPrefix prefix;
  // Backslashes are doubled, as the registry file format stores them.
  prefix.WriteSystemReg(
      "[Software\\\\SOLKARN\\\\TQ510SYS\\\\SDK] 1700000000\n"
      "\"Product\"=\"Qx530\"\n\n"
      "[Software\\\\SOLKARN\\\\TQ510SYS\\\\SDK\\\\Qx530] 1700000000\n"
      "\"Path\"=\"C:\\\\SDK\"\n\n"
      "[Software\\\\Renesas\\\\AutoUpdate\\\\HEW] 1700000000\n"
      "\"Location\"=\"C:\\\\Renesas\\\\Hew\"\n\n");
  std::filesystem::create_directories(prefix.HostC("Out"));
  const WineRegistry registry = WineRegistry::FromFile(prefix.Root() / "system.reg");
  HostFileSystem files(prefix.Drives());
  RandomUuidSource uuid;
  Generate(row, {registry, files, uuid});
  CheckHewFiles(row, files);
  // substr(3) drops "C:\", so C:\Out\Demo\Demo.hws is looked for as Out\Demo\Demo.hws under the
  // prefix's C drive.
  EXPECT_TRUE(std::filesystem::is_regular_file(prefix.HostC(WorkspaceFile(row).substr(3))));
  EXPECT_TRUE(std::filesystem::is_regular_file(prefix.HostC(ProjectFile(row).substr(3))));
}

// The suite runs once for each row that has the HEW kind.
INSTANTIATE_TEST_SUITE_P(DirectoryTable, HewGenerationRun, ::testing::ValuesIn(HewRows()));

}  // namespace
}  // namespace tessel
