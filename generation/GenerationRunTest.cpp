#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>

#include "generation/DirectoryPath.h"
#include "generation/GenerationRun.h"
#include "model/SdkEnvironment.h"
#include "platform/TextFile.h"
#include "tests/support/FixedUuidSource.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/MemoryRegistry.h"
#include "tests/support/OutputTree.h"
#include "tests/support/ScriptedPrompt.h"

namespace tessel {
namespace {

using test::MemoryFileSystem;
using test::ScriptedPrompt;
using test::ShownMessage;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Writers that stand in for the real ones: each writes a small file where the real one
// would (so a missing folder fails it) unless the test makes it fail.
struct FakeWriters {
  static inline std::string failing;  // name of the writer that returns -1

  static int Write(const char* name, const std::string& path, const Services& services,
                   std::string* reason) {
    if (failing == name) {
      if (reason != nullptr) *reason = std::string(name) + ": injected failure";
      return -1;
    }
    return WriteGeneratedFile(services.files, {path, name}, reason);
  }
  static int Solution(const ProjectSettings& s, const Services& v, std::string* reason) {
    return Write("sln", s.vcSolutionDir + "\\" + s.projectName + ".sln", v, reason);
  }
  static int VcProject(const ProjectSettings& s, const Services& v, std::string* reason) {
    return Write("vcproj", s.vcProjectDir + "\\" + s.projectName + ".vcproj", v, reason);
  }
  static int HewWorkspace(const ProjectSettings& s, const Services& v, std::string* reason) {
    return Write("hws", s.hewWorkspaceDir + "\\" + s.projectName + ".hws", v, reason);
  }
  static int HewProject(const ProjectSettings& s, const Services& v, std::string* reason) {
    return Write("hwp", s.hewProjectDir + "\\" + s.projectName + ".hwp", v, reason);
  }
  static int MainSource(const ProjectSettings& s, const Services& v, std::string* reason) {
    return Write("main", s.srcDir + "\\main.c", v, reason);
  }
  static constexpr GenerationWriters kAll{Solution, VcProject, HewWorkspace, HewProject,
                                          MainSource};
};

class GenerationRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeWriters::failing.clear();
    files.AddDirectories("C:\\out");
    inputs.outputDirText = "C:\\out";
    inputs.projectNameText = "P";
    inputs.workingOptions.srcEnable = 1;
  }

  GenerationResult Run(std::deque<MessageAnswer> answers = {}) {
    prompt = ScriptedPrompt(std::move(answers));
    return RunGeneration(settings, inputs, services, prompt, FakeWriters::kAll);
  }

  std::vector<ShownMessage> Shown() const { return prompt.shown; }

  MemoryFileSystem files;
  test::MemoryRegistry registry;  // empty
  test::FixedUuidSource uuids{
      Uuid{0x0123ABCD, 0x4567, 0x89EF, {0x0A, 0xB1, 0xC2, 0xD3, 0xE4, 0xF5, 0x06, 0x17}}};
  Services services{registry, files, uuids};
  ScriptedPrompt prompt;
  ProjectSettings settings;
  GenerationInputs inputs;
};

const ShownMessage kDone{"完了しました！", MessageKind::Information};

TEST_F(GenerationRunTest, LaysOutTheTreeOfEveryKindCombination) {
  const std::string root = "C:\\out\\P";
  for (const test::OutputTreeRow& row : test::OutputTree("C:\\out", "P")) {
    SCOPED_TRACE(testing::PrintToString(row));
    files = MemoryFileSystem();
    files.AddDirectories("C:\\out");
    settings = ProjectSettings();
    inputs.projectVc = row.projectVc;
    inputs.projectHew = row.projectHew;
    inputs.createSln = row.createSln;

    EXPECT_TRUE(Run().completed);
    EXPECT_THAT(Shown(), ElementsAre(kDone));
    EXPECT_EQ(settings.vcSolutionDir, row.vcSolutionDir);
    EXPECT_EQ(settings.vcProjectDir, row.vcProjectDir);
    EXPECT_EQ(settings.hewWorkspaceDir, row.hewWorkspaceDir);
    EXPECT_EQ(settings.hewProjectDir, row.hewProjectDir);
    EXPECT_EQ(settings.srcDir, row.srcDir);

    // The files in the writers' order, and exactly the folders that lead to them, each
    // made before the file in it (the memory file system refuses a write into none).
    std::vector<std::string> written;
    std::set<std::string> made;
    for (const std::string& entry : files.log) {
      if (entry.starts_with("write ")) written.push_back(entry.substr(6));
      if (entry.starts_with("mkdir ")) made.insert(entry.substr(6));
    }
    EXPECT_EQ(written, row.Files());
    std::set<std::string> needed;
    for (const std::string& file : written) {
      for (auto at = file.find('\\', root.size()); at != std::string::npos;
           at = file.find('\\', at + 1)) {
        needed.insert(file.substr(0, at));
      }
    }
    EXPECT_EQ(made, needed);
  }
}

TEST_F(GenerationRunTest, TakesTheDialogInputsIntoTheRecord) {
  inputs.projectVc = 0;
  inputs.projectHew = 1;
  inputs.createSln = 1;
  inputs.saveOnExit = 0;
  inputs.workingOptions.dispSizeX = 640;
  inputs.workingOptions.vpUse[4] = 1;
  inputs.workingOptions.srcEnable = 0;

  EXPECT_TRUE(Run().completed);
  EXPECT_EQ(settings.outputDir, "C:\\out");
  EXPECT_EQ(settings.projectName, "P");
  EXPECT_EQ((std::vector{settings.projectVc, settings.projectHew, settings.createSln,
                         settings.saveOnExit}),
            (std::vector{0, 1, 1, 0}));
  EXPECT_EQ(settings.options, inputs.workingOptions);
  EXPECT_EQ(files.Kind("C:\\out\\P\\P\\src\\main.c"), PathKind::Missing);  // srcEnable 0
}

TEST_F(GenerationRunTest, EmptyNamesStopTheRunAndFocusTheirEdit) {
  settings.outputDir = "C:\\old";
  settings.projectName = "Old";
  inputs.outputDirText = "";
  GenerationResult result = Run();
  EXPECT_FALSE(result.completed);
  EXPECT_EQ(result.focusControl, kOutputDirEdit);
  EXPECT_THAT(Shown(), ElementsAre(ShownMessage{"出力ディレクトリ名を入力して下さい！",
                                                MessageKind::Error}));
  EXPECT_EQ(settings.outputDir, "");
  EXPECT_EQ(settings.projectName, "");

  inputs.outputDirText = "C:\\out";
  inputs.projectNameText = "";
  result = Run();
  EXPECT_EQ(result.focusControl, kProjectNameEdit);
  EXPECT_THAT(Shown(),
              ElementsAre(ShownMessage{"プロジェクト名を入力して下さい！", MessageKind::Error}));
  EXPECT_EQ(settings.outputDir, "C:\\out");
  EXPECT_EQ(settings.projectName, "");
  EXPECT_THAT(files.log, IsEmpty());
}

TEST_F(GenerationRunTest, RefusesProjectNamesThatCannotBeFileNames) {
  for (const char* name : {"..", ".", "..\\evil", "a/b", "a:b", "a*", "a?", "a\"b", "a<b", "a>b",
                           "a|b", "a\tb", "name.", "name ", "C:\\abs"}) {
    SCOPED_TRACE(name);
    inputs.projectNameText = name;
    const GenerationResult result = Run();
    EXPECT_FALSE(result.completed);
    EXPECT_EQ(result.focusControl, kProjectNameEdit);
    EXPECT_THAT(Shown(),
                ElementsAre(ShownMessage{"プロジェクト名に使用できない文字が含まれています！",
                                         MessageKind::Error}));
    EXPECT_THAT(files.log, IsEmpty());
  }
  for (const char* name : {"表ソ", "My Project", "a.b", "x-1_2"}) {
    EXPECT_TRUE(IsValidProjectName(name)) << name;
  }
}

TEST_F(GenerationRunTest, AsksBeforeCreatingAMissingOutputDirectory) {
  inputs.outputDirText = "C:\\new\\deep\\out";
  inputs.projectVc = inputs.projectHew = 0;
  const ShownMessage question{"\"C:\\new\\deep\\out\" は存在しません。作成しますか？",
                              MessageKind::QuestionOkCancel};

  EXPECT_FALSE(Run({MessageAnswer::Cancel}).completed);
  EXPECT_THAT(Shown(), ElementsAre(question));
  EXPECT_THAT(files.log, IsEmpty());
  EXPECT_EQ(settings.outputDir, "C:\\new\\deep\\out");  // the record keeps the new text

  EXPECT_TRUE(Run({MessageAnswer::Ok}).completed);
  EXPECT_THAT(Shown(), ElementsAre(question, kDone));
  EXPECT_THAT(files.log,
              ElementsAre("mkdir C:\\new\\", "mkdir C:\\new\\deep\\", "mkdir C:\\new\\deep\\out",
                          "mkdir C:\\new\\deep\\out\\P", "write C:\\new\\deep\\out\\P\\main.c"));
}

TEST_F(GenerationRunTest, ReportsAnOutputDirectoryThatCannotBeCreatedWithTheReason) {
  // A file where a level must go. (An output directory too long to be created is refused
  // before the question, with the other paths that would be too long.)
  ASSERT_TRUE(files.WriteFile("C:\\file", "not a folder"));
  files.log.clear();
  inputs.outputDirText = "C:\\file\\sub";
  EXPECT_FALSE(Run({MessageAnswer::Ok}).completed);
  ASSERT_EQ(Shown().size(), 2u);
  EXPECT_EQ(Shown()[1], (ShownMessage{"ディレクトリの作成に失敗しました！\ncannot create folder "
                                      "C:\\file\\sub: " +
                                          std::string(std::strerror(ENOTDIR)),
                                      MessageKind::Error}));
  EXPECT_THAT(files.log, IsEmpty());
}

TEST_F(GenerationRunTest, AsksBeforeReusingAnExistingProjectDirectory) {
  files.AddDirectories("C:\\out\\P");
  const ShownMessage question{"\"C:\\out\\P\" は既に存在します。上書きしますか？",
                              MessageKind::QuestionOkCancel};
  EXPECT_FALSE(Run({MessageAnswer::Cancel}).completed);
  EXPECT_THAT(Shown(), ElementsAre(question));
  EXPECT_THAT(files.log, IsEmpty());

  EXPECT_TRUE(Run({MessageAnswer::Ok}).completed);
  EXPECT_THAT(Shown(), ElementsAre(question, kDone));
}

TEST_F(GenerationRunTest, AFileNamedLikeTheProjectIsNotAskedAbout) {
  ASSERT_TRUE(files.WriteFile("C:\\out\\P", "not a folder"));
  files.log.clear();
  inputs.projectVc = inputs.projectHew = 0;
  // No question; the writer that cannot create its file reports the failure, with the
  // reason why its folder is not there.
  EXPECT_FALSE(Run().completed);
  EXPECT_THAT(Shown(), ElementsAre(ShownMessage{"main.cの作成に失敗しました！\n"
                                                "cannot create folder C:\\out\\P: " +
                                                    std::string(std::strerror(EEXIST)),
                                                MessageKind::Error}));
}

TEST_F(GenerationRunTest, TheFirstFailingWriterEndsTheRunWithItsMessage) {
  struct Case {
    const char* writer;
    const char* message;
    std::size_t writesBefore;
  };
  inputs.createSln = 0;
  for (const Case& c : {Case{"sln", "slnファイル(VC2005)の作成に失敗しました！", 0},
                        Case{"vcproj", "vcprojファイル(VC2005)の作成に失敗しました！", 1},
                        Case{"hws", "hwsファイル(HEW ver9.0)の作成に失敗しました！", 2},
                        Case{"hwp", "hwpファイル(HEW ver9.0)の作成に失敗しました！", 3},
                        Case{"main", "main.cの作成に失敗しました！", 4}}) {
    SCOPED_TRACE(c.writer);
    files = MemoryFileSystem();
    files.AddDirectories("C:\\out");
    FakeWriters::failing = c.writer;
    EXPECT_FALSE(Run().completed);
    // The fixed text, and the writer's reason on the line after it.
    EXPECT_THAT(Shown(), ElementsAre(ShownMessage{
                             std::string(c.message) + "\n" + c.writer + ": injected failure",
                             MessageKind::Error}));
    std::size_t writes = 0;
    for (const std::string& entry : files.log) writes += entry.starts_with("write ");
    EXPECT_EQ(writes, c.writesBefore);
  }
}

TEST_F(GenerationRunTest, MakesTheProjectGuidOnlyForTheVisualStudioKind) {
  inputs.projectHew = 0;
  EXPECT_TRUE(Run().completed);
  EXPECT_EQ(settings.projectGuid, uuids.uuid);
  EXPECT_EQ(settings.projectGuidText, "{0123ABCD-4567-89EF-0AB1-C2D3E4F50617}");

  // A HEW-only run leaves the GUID of the last Visual Studio run.
  inputs.projectVc = 0;
  inputs.projectHew = 1;
  uuids.uuid.data1 = 0x99;
  EXPECT_TRUE(Run().completed);
  EXPECT_EQ(uuids.calls, 1);
  EXPECT_EQ(settings.projectGuidText, "{0123ABCD-4567-89EF-0AB1-C2D3E4F50617}");
}

TEST_F(GenerationRunTest, FallsBackToTheFixedGuidWhenNoUniqueOneCanBeHad) {
  inputs.projectHew = 0;
  struct Case {
    UuidStatus status;
    Uuid uuid;
  };
  for (const Case& c : {Case{kUuidLocalOnly, uuids.uuid}, Case{kUuidNoAddress, uuids.uuid},
                        Case{kUuidOk, Uuid{}}}) {
    uuids.status = c.status;
    uuids.uuid = c.uuid;
    settings.projectGuidText.clear();
    EXPECT_TRUE(Run().completed);
    EXPECT_EQ(settings.projectGuidText, kFallbackGuidText);
  }
}

TEST(FormatGuid, WritesUpperCaseHexWithLeadingZeros) {
  EXPECT_EQ(FormatGuid(Uuid{0xA, 0xB, 0xC, {0, 1, 2, 0xFE, 4, 5, 6, 0xFF}}),
            "{0000000A-000B-000C-0001-02FE040506FF}");
}

TEST(CreateDirectoryPath, CreatesEveryMissingLevelInTurn) {
  MemoryFileSystem files;
  files.AddDirectories("C:\\a");
  EXPECT_EQ(CreateDirectoryPath(files, "C:\\a\\b\\c"), 1);
  EXPECT_THAT(files.log, ElementsAre("mkdir C:\\a\\b\\", "mkdir C:\\a\\b\\c"));
  EXPECT_EQ(files.Kind("C:\\a\\b\\c"), PathKind::Directory);

  EXPECT_EQ(CreateDirectoryPath(files, ""), 1);
  EXPECT_EQ(CreateDirectoryPath(files, "C:\\a\\b\\c\\"), 1);  // all there already
  EXPECT_EQ(files.log.size(), 2u);
}

TEST(CreateDirectoryPath, RefusesLongPathsAndPathsThroughAFile) {
  MemoryFileSystem files;
  const std::string longest = "C:\\" + std::string(252, 'd');  // 255 characters
  EXPECT_EQ(CreateDirectoryPath(files, longest), 1);
  EXPECT_EQ(CreateDirectoryPath(files, longest + "e"), 0);
  // 128 kanji are 256 bytes in CP932: the limit counts CP932 bytes.
  std::string kanji = "C:\\";
  for (int i = 0; i < 127; ++i) kanji += "表";
  EXPECT_EQ(CreateDirectoryPath(files, kanji), 0);

  ASSERT_TRUE(files.WriteFile("C:\\file", "x"));
  EXPECT_EQ(CreateDirectoryPath(files, "C:\\file"), 1);  // an existing file counts as existing
  EXPECT_EQ(CreateDirectoryPath(files, "C:\\file\\sub"), 0);
}

}  // namespace
}  // namespace tessel
