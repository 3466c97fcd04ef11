// The generation run with the HEW kind, end to end: where the files land and which
// directories they name.
#include <gtest/gtest.h>

#include "app/GenerationRun.h"
#include "hewgen/HewTestSupport.h"
#include "tests/MemoryFileSystem.h"
#include "tests/ScriptedPrompt.h"

namespace tessel {
namespace {

using test::HewFile;
using test::ReadHewFile;

struct Row {
  int projectVc;
  int projectHew;
  int createSln;
  // Relative to the project root C:\Out\Demo.
  std::string workspaceDir;
  std::string projectDir;
  std::string srcDir;
};

void PrintTo(const Row& r, std::ostream* os) {
  *os << "vc " << r.projectVc << " hew " << r.projectHew << " sln " << r.createSln;
}

class HewGenerationRun : public ::testing::TestWithParam<Row> {};

TEST_P(HewGenerationRun, WritesTheFilesWhereTheDirectoryTableSays) {
  const Row& row = GetParam();
  test::MemoryRegistry registry;
  registry.Set("SOFTWARE\\Renesas\\AutoUpdate\\HEW", "Location", "C:\\Renesas\\Hew");
  test::MemoryFileSystem files;
  files.AddDirectories("C:\\Out");
  RandomUuidSource uuid;
  const Services services{registry, files, uuid};
  test::ScriptedPrompt prompt;

  ProjectSettings settings = test::HewDefaults("Qx530", "C:\\SDK", "Project", 0);
  GenerationInputs inputs;
  inputs.projectVc = row.projectVc;
  inputs.projectHew = row.projectHew;
  inputs.createSln = row.createSln;
  inputs.outputDirText = "C:\\Out";
  inputs.projectNameText = "Demo";
  inputs.workingOptions = settings.options;

  RunGeneration(settings, inputs, services, prompt);
  // Whether the run then completes depends on the writers after these two as well.
  for (const auto& message : prompt.shown) {
    EXPECT_EQ(message.text.find("HEW ver9.0"), std::string::npos) << message.text;
  }

  const std::string root = "C:\\Out\\Demo";
  const std::string workspaceDir = root + row.workspaceDir;
  const std::string projectDir = root + row.projectDir;
  const std::string mainSource = root + row.srcDir + "\\main.c";
  const std::string hwsPath = workspaceDir + "\\Demo.hws";
  const std::string hwpPath = projectDir + "\\Demo.hwp";

  HewFile hws, hwp;
  ASSERT_TRUE(ReadHewFile(files.Contents(hwsPath), hws)) << hwsPath;
  ASSERT_TRUE(ReadHewFile(files.Contents(hwpPath), hwp)) << hwpPath;
  const auto q = [](const std::string& text) { return "\"" + text + "\""; };

  // The workspace names the project's own directory, never its own.
  ASSERT_EQ(hws.Records("WORKSPACE_DETAILS").size(), 1u);
  EXPECT_EQ(hws.Records("WORKSPACE_DETAILS")[0][1], q(projectDir));
  EXPECT_EQ(hws.Records("WORKSPACE_DETAILS")[0][2], q(hwsPath));
  ASSERT_EQ(hws.Records("PROJECTS").size(), 1u);
  EXPECT_EQ(hws.Records("PROJECTS")[0][1], q(projectDir));
  EXPECT_EQ(hws.Records("PROJECTS")[0][2], q(hwpPath));
  EXPECT_EQ(hws.Records("HELP_FILES").size(), 1u);

  ASSERT_EQ(hwp.Records("PROJECT_DETAILS").size(), 1u);
  EXPECT_EQ(hwp.Records("PROJECT_DETAILS")[0][1], q(projectDir));
  EXPECT_EQ(hwp.Records("PROJECT_DETAILS")[0][2], q(hwpPath));
  const auto& configurations = hwp.Records("CONFIGURATIONS");
  ASSERT_EQ(configurations.size(), 2u);
  EXPECT_EQ(configurations[0][1], q(projectDir + "\\Debug"));
  EXPECT_EQ(configurations[1][1], q(projectDir + "\\Release"));
  ASSERT_EQ(hwp.Records("SESSIONS").size(), 1u);
  EXPECT_EQ(hwp.Records("SESSIONS")[0][1], q(projectDir + "\\DefaultSession.hsf"));
  ASSERT_EQ(hwp.Records("PROJECT_FILES").size(), 1u);
  EXPECT_EQ(hwp.Records("PROJECT_FILES")[0][0], q(mainSource));
  for (const char* compiler :
       {"OPTIONS_Debug_Renesas SH C/C++ Compiler", "OPTIONS_Release_Renesas SH C/C++ Compiler"}) {
    ASSERT_EQ(hwp.Records(compiler).size(), 3u);
    EXPECT_EQ(hwp.Records(compiler)[2][0], q(mainSource));
  }

  // The workspace is written first, the project right after it.
  const auto at = [&files](const std::string& path) {
    return std::find(files.log.begin(), files.log.end(), "write " + path) - files.log.begin();
  };
  EXPECT_LT(at(hwsPath), at(hwpPath));
  EXPECT_LT(at(hwpPath), static_cast<long>(files.log.size()));
}

INSTANTIATE_TEST_SUITE_P(HewOnly, HewGenerationRun,
                         ::testing::Values(Row{0, 1, 0, "", "", "\\src"},
                                           Row{0, 1, 1, "", "\\Demo", "\\Demo\\src"}));

}  // namespace
}  // namespace tessel
