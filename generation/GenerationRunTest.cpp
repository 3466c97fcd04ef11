#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <set>

#include "generation/DirectoryPath.h"
#include "generation/GenerationRun.h"
#include "generation/MergeEngine.h"
#include "generation/ProjectGuid.h"
#include "generation/RunPreview.h"
#include "model/SdkEnvironment.h"
#include "platform/PlanningFileSystem.h"
#include "platform/TextFile.h"
#include "tests/support/FixedUuidSource.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/MemoryRegistry.h"
#include "tests/support/OutputTree.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/SystemWords.h"

namespace tessel {
namespace {

using test::MemoryFileSystem;
using test::ScriptedPrompt;
using test::ShownMessage;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// `text` with the line ends a generated file gets on disk.
std::string Crlf(std::string_view text) { return EncodeTextFile(text, TextEncoding::Cp932); }

class GenerationRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files.AddDirectories("C:\\out");
    inputs.outputDirText = "C:\\out";
    inputs.projectNameText = "P";
    inputs.workingOptions.srcEnable = 1;
  }

  GenerationResult Run(std::deque<MessageAnswer> answers = {}) {
    prompt = ScriptedPrompt(std::move(answers));
    return RunGeneration(settings, inputs, services, prompt, writers);
  }

  // Writers that stand in for the real ones: each makes its file where the real one
  // puts it, holding the test's text for it (texts, by the writer's name), else the name.
  GenerationWriters FakeWriters() {
    GenerationWriters fakes = DefaultWriters();
    for (GenerationWriter& writer : fakes) {
      writer.make = [this, real = writer.make, name = std::string(writer.name)](
                        const ProjectSettings& s, const WriterViews& r) {
        GeneratedFile file = real(s, r);
        const auto text = texts.find(name);
        file.text = text == texts.end() ? name : text->second;
        return file;
      };
    }
    return fakes;
  }

  std::vector<ShownMessage> Shown() const { return prompt.shown; }
  // The folders and files made, without the project's record (.tessel2).
  std::vector<std::string> ProjectLog() const {
    std::vector<std::string> log;
    for (const std::string& entry : files.log) {
      if (entry.find("\\.tessel2") == std::string::npos) log.push_back(entry);
    }
    return log;
  }

  MemoryFileSystem files;
  test::MemoryRegistry registry;  // empty
  test::FixedUuidSource uuids{
      Uuid{0x0123ABCD, 0x4567, 0x89EF, {0x0A, 0xB1, 0xC2, 0xD3, 0xE4, 0xF5, 0x06, 0x17}}};
  Services services{registry, files, uuids};
  ScriptedPrompt prompt;
  ProjectSettings settings;
  GenerationInputs inputs;
  std::map<std::string, std::string> texts;
  GenerationWriters writers = FakeWriters();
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
    // made before the file in it (the memory file system refuses a write into none). The
    // record in .tessel2 aside.
    std::vector<std::string> written;
    std::set<std::string> made;
    for (const std::string& entry : ProjectLog()) {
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

// A '/' in the output directory (typed, or from the settings file) is a separator: the
// run makes and names the folder with backslashes, as its plan does.
TEST_F(GenerationRunTest, ASlashInTheOutputDirectoryIsASeparator) {
  files.AddDirectories("C:\\out\\ok");
  inputs.outputDirText = "C:/out\\ok/slash";
  EXPECT_TRUE(Run({MessageAnswer::Ok}).completed);
  EXPECT_EQ(settings.outputDir, "C:\\out\\ok\\slash");
  for (const std::string& entry : ProjectLog()) {
    EXPECT_EQ(entry.find('/'), std::string::npos) << entry;
  }
  EXPECT_EQ(files.Kind("C:\\out\\ok\\slash\\P"), PathKind::Directory);
}

TEST_F(GenerationRunTest, EmptyNamesStopTheRunAndFocusTheirEdit) {
  settings.outputDir = "C:\\old";
  settings.projectName = "Old";
  inputs.outputDirText = "";
  GenerationResult result = Run();
  EXPECT_FALSE(result.completed);
  EXPECT_EQ(result.focus, FocusTarget::OutputFolder);
  EXPECT_THAT(Shown(), ElementsAre(ShownMessage{"出力ディレクトリ名を入力して下さい！",
                                                MessageKind::Error}));
  EXPECT_EQ(settings.outputDir, "");
  EXPECT_EQ(settings.projectName, "");

  inputs.outputDirText = "C:\\out";
  inputs.projectNameText = "";
  result = Run();
  EXPECT_EQ(result.focus, FocusTarget::ProjectName);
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
    EXPECT_EQ(result.focus, FocusTarget::ProjectName);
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
  EXPECT_THAT(ProjectLog(),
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
  EXPECT_EQ(Shown()[1], (ShownMessage{"ディレクトリの作成に失敗しました！\nディレクトリ "
                                      "C:\\file\\sub を作成できません：" +
                                          test::SystemWords(ENOTDIR),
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

// A run that finds another one holding the project says so at once and waits on the
// prompt's timer; when the wait ends first (cancel, --wait), it stops before any file.
TEST_F(GenerationRunTest, SaysThatItWaitsForAnotherRunAndStopsWhenTheWaitEndsFirst) {
  files.busyLocks = 3;
  prompt = ScriptedPrompt();
  prompt.waitAttempts = 5;
  EXPECT_TRUE(RunGeneration(settings, inputs, services, prompt, writers).completed);
  EXPECT_EQ(prompt.waits,
            std::vector<std::string>{
                "別の実行がこのプロジェクトに書き込んでいます。終わるのを待っています…"});
  EXPECT_EQ(files.lockAttempts, 4);
  EXPECT_THAT(Shown(), ElementsAre(kDone));

  files = MemoryFileSystem();
  files.AddDirectories("C:\\out");
  files.busyLocks = 10;
  prompt = ScriptedPrompt();
  prompt.waitAttempts = 2;
  EXPECT_FALSE(RunGeneration(settings, inputs, services, prompt, writers).completed);
  EXPECT_EQ(prompt.waits.size(), 1u);
  EXPECT_THAT(Shown(), ElementsAre(ShownMessage{
                           "別の実行がこのプロジェクトに書き込み中のため、中止しました！",
                           MessageKind::Error}));
  EXPECT_THAT(ProjectLog(), ElementsAre("mkdir C:\\out\\P"));  // the folder, no file
}

TEST_F(GenerationRunTest, TheQuestionAboutAnExistingProjectDetailsWhatTheRunDoesWithEachFile) {
  // One project through its life: new (with a file of its own already there), unchanged,
  // edited by the user while the generator changed too, and in conflict. Each time the
  // question is first answered Cancel, which must leave every file as it was.
  inputs.projectVc = 0;
  files.AddDirectories("C:\\out\\P");
  ASSERT_TRUE(files.WriteFile("C:\\out\\P\\P.hws", "the user's own"));
  texts["main.c"] = "a\nb\nc\nd\ne\n";
  const auto detailsOfCancelledRun = [&] {
    files.log.clear();
    EXPECT_FALSE(Run({MessageAnswer::Cancel}).completed);
    EXPECT_THAT(files.log, IsEmpty());
    EXPECT_EQ(prompt.shown.size(), 1u);
    return prompt.details.empty() ? std::string() : prompt.details.front();
  };
  const std::string mainPath = "C:\\out\\P\\src\\main.c";

  EXPECT_EQ(detailsOfCancelledRun(),
            "上書き（元のファイルを .orig に保存）：P.hws\n"
            "新規作成：P.hwp\n"
            "新規作成：src\\main.c\n");
  EXPECT_EQ(files.ReadFile("C:\\out\\P\\P.hws"), "the user's own");
  ASSERT_TRUE(Run().completed);

  EXPECT_EQ(detailsOfCancelledRun(), "変更なし：P.hws\n変更なし：P.hwp\n変更なし：src\\main.c\n");

  ASSERT_TRUE(files.WriteFile(mainPath, Crlf("a\nB\nc\nd\ne\n")));
  texts["main.c"] = "a\nb\nc\nd\nE\n";
  texts["hwp"] = "hwp, second version";
  EXPECT_EQ(detailsOfCancelledRun(),
            "変更なし：P.hws\n上書き：P.hwp\n編集内容とマージ：src\\main.c\n");
  EXPECT_EQ(files.ReadFile(mainPath), Crlf("a\nB\nc\nd\ne\n"));

  ASSERT_TRUE(files.WriteFile(mainPath, Crlf("a\nb\nc\nd\nX\n")));
  EXPECT_EQ(detailsOfCancelledRun(),
            "変更なし：P.hws\n上書き：P.hwp\n競合（新しい内容を .new に書き出し）：src\\main.c\n");
  EXPECT_EQ(files.ReadFile(mainPath), Crlf("a\nb\nc\nd\nX\n"));
  EXPECT_EQ(files.Kind(mainPath + ".new"), PathKind::Missing);
}

TEST_F(GenerationRunTest, ThePreviewPlansAsTheDryRunDoesAndWritesNothing) {
  // Every kind combination, on a new project and on one whose main.c the user edited.
  texts["main.c"] = "a\nb\nc\n";
  inputs.createSln = 1;
  ASSERT_TRUE(Run().completed);
  ASSERT_TRUE(files.WriteFile("C:\\out\\P\\src\\main.c", Crlf("A\nb\nc\n")));
  texts["main.c"] = "a\nb\nC\n";
  for (const char* name : {"P", "Q"}) {
    for (const auto& [vc, hew] : {std::pair{1, 1}, {1, 0}, {0, 1}, {0, 0}}) {
      inputs.projectNameText = name;
      inputs.projectVc = vc;
      inputs.projectHew = hew;
      files.log.clear();
      const RunPreview preview = PreviewGeneration(settings, inputs, services, writers);
      EXPECT_THAT(files.log, IsEmpty());
      EXPECT_EQ(preview.stop, "");

      // The dry run: the same run over a planning file system.
      PlanningFileSystem planning(files);
      const Services dryServices{registry, planning, uuids};
      std::vector<std::string> dryRun;
      GenerationInputs dry = inputs;
      dry.onFilePlanned = [&](std::string_view word, const std::string& path) {
        dryRun.push_back(std::string(word) + " " + path);
      };
      ProjectSettings drySettings = settings;
      prompt = ScriptedPrompt();
      ASSERT_TRUE(RunGeneration(drySettings, dry, dryServices, prompt, writers).completed);
      std::vector<std::string> previewed;
      for (const PlannedFile& f : preview.files) {
        previewed.push_back(std::string(ActionWord(f.plan.action)) + " " + f.path);
      }
      EXPECT_EQ(previewed, dryRun) << name << vc << hew;
    }
  }
  // The edited main.c of the first project is previewed as the merge the run would write.
  inputs.projectNameText = "P";
  inputs.projectVc = inputs.projectHew = 1;
  const RunPreview preview = PreviewGeneration(settings, inputs, services, writers);
  const auto main = std::find_if(preview.files.begin(), preview.files.end(),
                                 [](const PlannedFile& f) { return f.path.ends_with("main.c"); });
  ASSERT_NE(main, preview.files.end());
  EXPECT_EQ(main->plan.action, FileAction::Merge);
  EXPECT_EQ(main->plan.text, Crlf("A\nb\nC\n"));
  EXPECT_EQ(main->onDisk.bytes, Crlf("A\nb\nc\n"));
  EXPECT_EQ(PreviewGeneration(settings, GenerationInputs{}, services).stop,
            "出力ディレクトリ名を入力して下さい！");
  // What the run refuses before it creates anything, the preview shows as its stop.
  settings.vcDefine = "A=😀";
  EXPECT_EQ(PreviewGeneration(settings, inputs, services, writers).stop,
            "VC マクロ定義 [VC DEFINE] にはコードページ 932 で表せない文字 \"😀\" があります！");
}

// A merge engine that cannot be loaded, as where libgit2 is not installed.
class MissingEngine final : public MergeEngineLoader {
 public:
  const Libgit2* Load(std::string* reason) override {
    ++loads;
    *reason = kReason;
    return nullptr;
  }
  static constexpr const char* kReason =
      "libgit2.so.1.5: cannot open shared object file: No such file or directory";
  int loads = 0;
};

TEST_F(GenerationRunTest, OnlyAMergeNeedsTheEngineAndWithoutItTheRunStopsBeforeAnyFile) {
  MissingEngine missing;
  std::optional<ScopedMergeEngineLoader> without(missing);
  // New projects and regenerations that replace files never ask for the engine.
  texts["main.c"] = "a\nb\nc\nd\ne\n";
  ASSERT_TRUE(Run().completed);
  texts["main.c"] = "a\nb\nc\nd\nE\n";
  ASSERT_TRUE(Run({MessageAnswer::Ok}).completed);
  EXPECT_EQ(missing.loads, 0);

  // An edited file that needs a merge: the run stops with the reason while it plans,
  // before its question, and before it makes, locks or writes anything.
  ASSERT_TRUE(files.WriteFile("C:\\out\\P\\src\\main.c", Crlf("A\nb\nc\nd\nE\n")));
  texts["main.c"] = "a\nb\nc\nD\nE\n";
  files.log.clear();
  const GenerationResult stopped = Run();
  EXPECT_FALSE(stopped.completed);
  EXPECT_EQ(missing.loads, 1);
  EXPECT_THAT(Shown(), ElementsAre(ShownMessage{
                           std::string(kMergeEngineMissingMessage) + "\n" + MissingEngine::kReason,
                           MessageKind::Error}));
  EXPECT_THAT(files.log, IsEmpty());
  EXPECT_EQ(files.ReadFile("C:\\out\\P\\src\\main.c"), Crlf("A\nb\nc\nd\nE\n"));
  const RunPreview preview = PreviewGeneration(settings, inputs, services, writers);
  EXPECT_EQ(preview.stop, kMergeEngineMissingMessage);

  // The program's engine, loaded by this first merge.
  without.reset();
  ASSERT_TRUE(Run({MessageAnswer::Ok}).completed);
  EXPECT_EQ(files.ReadFile("C:\\out\\P\\src\\main.c"), Crlf("A\nb\nc\nD\nE\n"));
}

TEST_F(GenerationRunTest, AFileNamedLikeTheProjectIsNotAskedAbout) {
  ASSERT_TRUE(files.WriteFile("C:\\out\\P", "not a folder"));
  files.log.clear();
  inputs.projectVc = inputs.projectHew = 0;
  // No question; the writer that cannot create its file reports the failure, with the
  // reason why its folder is not there.
  EXPECT_FALSE(Run().completed);
  EXPECT_THAT(Shown(), ElementsAre(ShownMessage{"main.cの作成に失敗しました！\n"
                                                "ディレクトリ C:\\out\\P を作成できません：" +
                                                    test::SystemWords(EEXIST),
                                                MessageKind::Error}));
}

TEST_F(GenerationRunTest, TheFirstFailingWriterEndsTheRunWithItsMessage) {
  struct Case {
    const char* file;
    const char* message;
    std::size_t writesBefore;
  };
  inputs.createSln = 0;
  const std::string vc = "C:\\out\\P\\VC\\P\\P", sh = "C:\\out\\P\\SH\\P\\P";
  for (const Case& c : {Case{".sln", "slnファイル(VC2005)の作成に失敗しました！", 0},
                        Case{".vcproj", "vcprojファイル(VC2005)の作成に失敗しました！", 1},
                        Case{".hws", "hwsファイル(HEW ver9.0)の作成に失敗しました！", 2},
                        Case{".hwp", "hwpファイル(HEW ver9.0)の作成に失敗しました！", 3},
                        Case{"main.c", "main.cの作成に失敗しました！", 4}}) {
    SCOPED_TRACE(c.file);
    files = MemoryFileSystem();
    files.AddDirectories("C:\\out");
    const std::string ext = c.file;
    const std::string path = ext == "main.c" ? "C:\\out\\P\\src\\main.c"
                             : ext[1] == 'h' ? sh + ext
                                             : vc + ext;
    files.FailWritesTo(path);
    EXPECT_FALSE(Run().completed);
    // The fixed text, and the file system's reason on the line after it.
    EXPECT_THAT(Shown(), ElementsAre(ShownMessage{
                             std::string(c.message) + "\nファイル " + path + " に書き込めません：" +
                                 test::SystemWords(MemoryFileSystem::kInjectedError),
                             MessageKind::Error}));
    // The files before it stay written (the record aside).
    std::size_t writes = 0;
    for (const std::string& entry : files.log) {
      writes += entry.starts_with("write ") && !entry.ends_with("\\.tessel2\\record");
    }
    EXPECT_EQ(writes, c.writesBefore);
  }
  // A file that no run can write (a name Windows refuses) stops the run before any file
  // or folder is made.
  files = MemoryFileSystem();
  files.AddDirectories("C:\\out");
  const WriterFunction hwp = writers[3].make;
  writers[3].make = [&hwp](const ProjectSettings& s, const WriterViews& r) {
    GeneratedFile file = hwp(s, r);
    file.path += "|";
    return file;
  };
  EXPECT_FALSE(Run().completed);
  EXPECT_THAT(Shown(), ElementsAre(ShownMessage{
                           "hwpファイル(HEW ver9.0)の作成に失敗しました！\nファイル " + sh +
                               ".hwp| に書き込めません：Windows の名前に使えない文字（制御文字、"
                               "< > : \" | ? *）が含まれています",
                           MessageKind::Error}));
  EXPECT_THAT(files.log, IsEmpty());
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

TEST(CreateDirectoryPath, CreatesEveryMissingLevelInTurn) {
  MemoryFileSystem files;
  files.AddDirectories("C:\\a");
  EXPECT_TRUE(CreateDirectoryPath(files, "C:\\a\\b\\c"));
  EXPECT_THAT(files.log, ElementsAre("mkdir C:\\a\\b\\", "mkdir C:\\a\\b\\c"));
  EXPECT_EQ(files.Kind("C:\\a\\b\\c"), PathKind::Directory);

  EXPECT_TRUE(CreateDirectoryPath(files, ""));
  EXPECT_TRUE(CreateDirectoryPath(files, "C:\\a\\b\\c\\"));  // all there already
  EXPECT_EQ(files.log.size(), 2u);
}

TEST(CreateDirectoryPath, RefusesLongPathsAndPathsThroughAFile) {
  MemoryFileSystem files;
  const std::string longest = "C:\\" + std::string(252, 'd');  // 255 characters
  EXPECT_TRUE(CreateDirectoryPath(files, longest));
  const FileStatus tooLong = CreateDirectoryPath(files, longest + "e");
  EXPECT_EQ(tooLong.error, ENAMETOOLONG);
  EXPECT_EQ(tooLong.windowsPath, longest + "e");
  // 128 kanji are 256 bytes in CP932: the limit counts CP932 bytes.
  std::string kanji = "C:\\";
  for (int i = 0; i < 127; ++i) kanji += "表";
  EXPECT_EQ(CreateDirectoryPath(files, kanji).error, ENAMETOOLONG);

  ASSERT_TRUE(files.WriteFile("C:\\file", "x"));
  EXPECT_TRUE(CreateDirectoryPath(files, "C:\\file"));  // an existing file counts as existing
  const FileStatus throughFile = CreateDirectoryPath(files, "C:\\file\\sub");
  EXPECT_EQ(throughFile.error, ENOTDIR);
  EXPECT_EQ(throughFile.windowsPath, "C:\\file\\sub");
}

}  // namespace
}  // namespace tessel
