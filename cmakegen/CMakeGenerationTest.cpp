// The CMake project through whole generation runs: where its files land, that choosing it
// moves nothing of the other kinds, the dry run, a failure, and a regeneration after a change of
// the settings and an edit of the user's.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "cmakegen/CMakeListsWriter.h"
#include "generation/GenerationRun.h"
#include "generation/RunMessages.h"
#include "tests/support/FixedUuidSource.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/MemoryRegistry.h"
#include "tests/support/OutputTree.h"
#include "tests/support/ScriptedPrompt.h"

namespace tessel {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The four files the CMake kind adds, all in the project root. Without the kind each must be
// missing; with it each must be non-empty and use LF alone.
constexpr const char* kCMakeFiles[] = {"CMakeLists.txt", "toolchain-mingw-w64.cmake",
                                       "compile_commands.json", ".clangd"};

// Each test starts from an existing C:\out and SDK settings for the VC side. Project P has sources
// enabled and the CMake kind on, the registry stays empty and the UUID is fixed, so two runs write
// the same bytes.
class CMakeGenerationTest : public ::testing::Test {
 protected:
  CMakeGenerationTest() {
    files.AddDirectories("C:\\out");
    settings.vcInclude = "C:\\SDK\\SDK\\VC\\inc";
    settings.vcDefine = "WIN32";
    settings.vcLibrary = "C:\\SDK\\SDK\\VC\\lib\\qx500sgl.lib";
    inputs.outputDirText = "C:\\out";
    inputs.projectNameText = "P";
    inputs.workingOptions.srcEnable = 1;
    inputs.projectCmake = 1;
  }

  GenerationResult Run() {
    // A fresh prompt for each run, so prompt.shown holds only that run's messages.
    prompt = test::ScriptedPrompt();
    return RunGeneration(settings, inputs, services, prompt);
  }

  test::MemoryFileSystem files;
  test::MemoryRegistry registry;  // empty
  test::FixedUuidSource uuids{
      Uuid{0x0123ABCD, 0x4567, 0x89EF, {0x0A, 0xB1, 0xC2, 0xD3, 0xE4, 0xF5, 0x06, 0x17}}};
  Services services{registry, files, uuids};
  test::ScriptedPrompt prompt;
  ProjectSettings settings;
  GenerationInputs inputs;
};

TEST_F(CMakeGenerationTest, TheFilesLieInTheProjectRootAndMoveNothingElse) {
  for (const test::OutputTreeRow& row : test::OutputTree("C:\\out", "P")) {
    SCOPED_TRACE(testing::PrintToString(row));
    inputs.projectVc = row.projectVc;
    inputs.projectHew = row.projectHew;
    inputs.createSln = row.createSln;

    // The same run without the CMake kind, for the other kinds' files.
    files = test::MemoryFileSystem();
    files.AddDirectories("C:\\out");
    inputs.projectCmake = 0;
    ASSERT_TRUE(Run().completed);
    std::vector<std::string> without;
    for (const std::string& file : row.Files()) without.push_back(files.Contents(file));
    for (const char* name : kCMakeFiles) {
      EXPECT_EQ(files.Kind(std::string("C:\\out\\P\\") + name), PathKind::Missing) << name;
    }

    files = test::MemoryFileSystem();
    files.AddDirectories("C:\\out");
    inputs.projectCmake = 1;
    ASSERT_TRUE(Run().completed);
    // The run records the chosen CMake kind back in the settings.
    EXPECT_EQ(settings.projectCmake, 1);
    for (std::size_t i = 0; i < row.Files().size(); ++i) {
      EXPECT_EQ(files.Contents(row.Files()[i]), without[i]) << row.Files()[i];
    }
    for (const char* name : kCMakeFiles) {
      const std::string text = files.Contents(std::string("C:\\out\\P\\") + name);
      EXPECT_FALSE(text.empty()) << name;
      EXPECT_EQ(text.find('\r'), std::string::npos) << name;  // LF alone
    }
    // The sources are named from the root, wherever the tree puts main.c.
    std::string below = row.srcDir.substr(std::string("C:\\out\\P").size());
    std::replace(below.begin(), below.end(), '\\', '/');
    const std::string pattern = below.empty() ? "*.c" : below.substr(1) + "/*.c";
    EXPECT_THAT(files.Contents("C:\\out\\P\\CMakeLists.txt"),
                HasSubstr("CONFIGURE_DEPENDS \"" + pattern + "\")"));
    // The database holds host paths, as the file system's drives give them.
    EXPECT_THAT(files.Contents("C:\\out\\P\\compile_commands.json"),
                HasSubstr("\"/c/out/P" + below + "/main.c\""));
  }
}

TEST_F(CMakeGenerationTest, TheDryRunNamesTheFiles) {
  std::vector<std::string> planned;
  // Each planned file arrives with a word for its action, and every CMake file must be planned as
  // a write.
  inputs.onFilePlanned = [&](std::string_view word, const std::string& path) {
    planned.push_back(std::string(word) + " " + path);
  };
  ASSERT_TRUE(Run().completed);
  for (const char* name : kCMakeFiles) {
    EXPECT_THAT(planned, Contains(std::string("write C:\\out\\P\\") + name));
  }
}

TEST_F(CMakeGenerationTest, ARegenerationUpdatesTheFilesAndKeepsTheUsersEdit) {
  ASSERT_TRUE(Run().completed);
  const std::string lists = "C:\\out\\P\\CMakeLists.txt";
  const std::string database = "C:\\out\\P\\compile_commands.json";
  // The user's line is added after the first run, and then an include is added to the settings, so
  // the second run both changes and keeps text.
  ASSERT_TRUE(files.WriteFile(lists, files.Contents(lists) + "\n# The user's own line\n"));

  settings.vcInclude += ";C:\\Extra\\inc";
  const GenerationResult again = Run();
  ASSERT_TRUE(again.completed);
  // Only CMakeLists.txt counts as merged; the database is simply rewritten, with the new include
  // as a host path.
  EXPECT_THAT(again.merged, ElementsAre(lists));
  EXPECT_TRUE(again.conflicts.empty());
  const std::string merged = files.Contents(lists);
  // The new include appears as a bracket argument that keeps its Windows form.
  EXPECT_THAT(merged, HasSubstr("  [[C:\\Extra\\inc]]\n"));
  EXPECT_THAT(merged, HasSubstr("\n# The user's own line\n"));
  EXPECT_THAT(files.Contents(database), HasSubstr("\"-I/c/Extra/inc\""));
}

TEST_F(CMakeGenerationTest, AFileThatCannotBeWrittenStopsTheRunWithItsMessage) {
  files.AddDirectories("C:\\out\\P");
  // The write of the database fails, so the run stops and the last message shown starts with the
  // message for that file.
  files.FailWritesTo("C:\\out\\P\\compile_commands.json");
  EXPECT_FALSE(Run().completed);
  ASSERT_FALSE(prompt.shown.empty());
  EXPECT_THAT(prompt.shown.back().text,
              ::testing::StartsWith(std::string(kCompileCommandsFailedMessage) + "\n"));
}

}  // namespace
}  // namespace tessel
