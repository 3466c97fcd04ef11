// The start-up sequence and a generation run on a real (temporary) Wine-style prefix.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "generation/GenerationRun.h"
#include "model/SdkEnvironment.h"
#include "platform/HostFileSystem.h"
#include "platform/WineRegistry.h"
#include "tests/support/FolderLock.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestPrefix.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;
using test::ScriptedPrompt;
using test::ShownMessage;
using ::testing::ElementsAre;

class GenerationEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    prefix.RegisterSdk("Qx530", "C:\\TQ510\\");
    fs::create_directories(prefix.HostC("TQ510/Users"));
  }

  // The window's start-up up to the settings file: start values, then the SDK environment.
  void StartUp() {
    SetStartValues(settings);
    registry = WineRegistry::FromFile(prefix.Root() / "system.reg");
    ASSERT_TRUE(ReadSdkEnvironment(settings, registry));
  }

  GenerationResult Generate(const std::string& name) {
    GenerationInputs inputs;
    inputs.projectVc = inputs.projectHew = 0;
    inputs.outputDirText = settings.outputDir;
    inputs.projectNameText = name;
    inputs.workingOptions = settings.options;
    return RunGeneration(settings, inputs, services, prompt);
  }

  test::TestPrefix prefix;
  WineRegistry registry;
  HostFileSystem files{prefix.Drives()};
  RandomUuidSource uuids;
  Services services{registry, files, uuids};
  ScriptedPrompt prompt;
  ProjectSettings settings;
};

TEST_F(GenerationEndToEnd, StartsFromThePrefixAndCreatesTheProjectRoot) {
  StartUp();
  EXPECT_EQ(settings.outputDir, "C:\\TQ510\\Users");
  settings.options.srcEnable = 0;

  const GenerationResult result = Generate("Project");
  EXPECT_TRUE(result.completed);
  EXPECT_THAT(prompt.shown, ElementsAre(ShownMessage{"完了しました！", MessageKind::Information}));
  EXPECT_TRUE(fs::is_directory(prefix.HostC("TQ510/Users/Project")));
}

TEST_F(GenerationEndToEnd, ANameWithBackslashTrailBytesMakesOneDirectory) {
  // 表 and ソ end in 0x5C in CP932; the directory must still be one level named 表ソ.
  StartUp();
  settings.options.srcEnable = 0;
  EXPECT_TRUE(Generate("表ソ").completed);
  EXPECT_TRUE(fs::is_directory(prefix.HostC("TQ510/Users/表ソ")));
  EXPECT_EQ(
      std::distance(fs::directory_iterator(prefix.HostC("TQ510/Users")), fs::directory_iterator()),
      1);
}

TEST_F(GenerationEndToEnd, AnInvalidNameCreatesNothing) {
  StartUp();
  EXPECT_FALSE(Generate("..\\escape").completed);
  EXPECT_TRUE(fs::is_empty(prefix.HostC("TQ510/Users")));
  EXPECT_FALSE(fs::exists(prefix.HostC("escape")));
}

TEST_F(GenerationEndToEnd, AnOutputDirectoryWindowsCannotNameIsNotCreated) {
  // As on Windows: the folder cannot be made, so no project file quotes a path that a
  // double quote inside it would cut short.
  StartUp();
  settings.options.srcEnable = 1;
  settings.outputDir = "C:\\TQ510\\Users\\a\"b";
  GenerationInputs inputs;
  inputs.projectHew = 1;
  inputs.outputDirText = settings.outputDir;
  inputs.projectNameText = "Project";
  inputs.workingOptions = settings.options;
  EXPECT_FALSE(RunGeneration(settings, inputs, services, prompt).completed);
  // The fixed text, then the reason, which names the folder that cannot be made.
  EXPECT_EQ(prompt.shown.back().kind, MessageKind::Error);
  EXPECT_EQ(
      prompt.shown.back().text,
      "ディレクトリの作成に失敗しました！\nディレクトリ C:\\TQ510\\Users\\a\"b "
      "を作成できません：Windows の名前に使えない文字（制御文字、< > : \" | ? *）が含まれています");
  EXPECT_TRUE(fs::is_empty(prefix.HostC("TQ510/Users")));
}

using test::LockedForOthers;

// The project root of the run under way, and whether each writer found it locked.
fs::path lockedRoot;
std::vector<bool> lockedWhileWriting;
// A prompt that tells whether the project was locked when each message showed.
class LockWatchingPrompt final : public UserPrompt {
 public:
  MessageAnswer Show(std::string_view, MessageKind, std::string_view = {}) override {
    lockedWhileShown.push_back(LockedForOthers(lockedRoot));
    return MessageAnswer::Ok;
  }
  std::vector<bool> lockedWhileShown;
};

TEST_F(GenerationEndToEnd, TheProjectIsLockedWhileItsFilesAreWrittenAndNotWhileAMessageShows) {
  StartUp();
  fs::create_directories(prefix.HostC("TQ510/Users/Project"));  // asked about, before the lock
  lockedRoot = prefix.HostC("TQ510/Users/Project");
  lockedWhileWriting.clear();
  GenerationInputs inputs;
  inputs.projectVc = inputs.projectHew = 1;
  inputs.outputDirText = settings.outputDir;
  inputs.projectNameText = "Project";
  inputs.workingOptions = settings.options;
  inputs.workingOptions.srcEnable = 1;
  // Each file is announced just before it is written, under the lock.
  inputs.onFilePlanned = [](std::string_view, const std::string&) {
    lockedWhileWriting.push_back(LockedForOthers(lockedRoot));
  };
  LockWatchingPrompt watching;
  EXPECT_TRUE(RunGeneration(settings, inputs, services, watching, DefaultWriters()).completed);
  EXPECT_EQ(lockedWhileWriting, std::vector<bool>(5, true));
  // The overwrite question and the completion message.
  EXPECT_EQ(watching.lockedWhileShown, (std::vector<bool>{false, false}));
  EXPECT_FALSE(LockedForOthers(lockedRoot));
}

}  // namespace
}  // namespace tessel
