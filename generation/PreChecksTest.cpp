// The checks a run makes before it creates anything, through RunGeneration with the real
// writers on a file system in memory: whatever a check refuses, nothing is made.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "generation/GenerationRun.h"
#include "generation/PreChecks.h"
#include "model/SdkEnvironment.h"
#include "platform/Codepage.h"
#include "platform/WineRegistry.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/ScriptedPrompt.h"

namespace tessel {
namespace {

using test::MemoryFileSystem;
using test::ScriptedPrompt;
using test::ShownMessage;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class PreChecksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files.AddDirectories("C:\\out");
    SetStartValues(settings);
    ASSERT_TRUE(ReadSdkEnvironment(settings, registry));
    inputs.outputDirText = "C:\\out";
    inputs.projectNameText = "P";
    inputs.createSln = 1;
    inputs.workingOptions = settings.options;
    inputs.workingOptions.srcEnable = 1;
  }

  GenerationResult Run() {
    prompt = ScriptedPrompt();
    return RunGeneration(settings, inputs, services, prompt);
  }

  // The files the run wrote, relative to C:\out\P.
  std::vector<std::string> Written() const {
    std::vector<std::string> written;
    const std::string prefix = "write C:\\out\\P\\";
    for (const std::string& step : files.log) {
      // The project's files; the record in .tessel2 is the run's own.
      if (step.starts_with(prefix) && !step.starts_with(prefix + ".tessel2\\")) {
        written.push_back(step.substr(prefix.size()));
      }
    }
    return written;
  }

  MemoryFileSystem files;
  WineRegistry registry = WineRegistry::FromText(
      "WINE REGISTRY Version 2\n\n[Software\\\\SOLKARN\\\\TQ510SYS\\\\SDK] 1\n"
      "\"Product\"=\"Qx530\"\n\n[Software\\\\SOLKARN\\\\TQ510SYS\\\\SDK\\\\Qx530] 1\n"
      "\"Path\"=\"C:\\\\SDK\"\n");
  RandomUuidSource uuids;
  Services services{registry, files, uuids};
  ScriptedPrompt prompt;
  ProjectSettings settings;
  GenerationInputs inputs;
};

TEST_F(PreChecksTest, ProjectFilesAreTheFilesTheRunWrites) {
  for (int kinds = 0; kinds < 16; ++kinds) {
    inputs.projectVc = kinds & 1;
    inputs.projectHew = (kinds >> 1) & 1;
    inputs.createSln = (kinds >> 2) & 1;
    inputs.workingOptions.srcEnable = (kinds >> 3) & 1;
    files = MemoryFileSystem();
    files.AddDirectories("C:\\out");
    ASSERT_TRUE(Run().completed) << kinds;
    EXPECT_EQ(ProjectFiles(settings), Written()) << "vc, hew, sln, main.c: " << kinds;
  }
}

TEST_F(PreChecksTest, TellsDeviceNamesInAnyCaseWithOrWithoutExtension) {
  for (const char* name : {"CON", "con", "Prn", "AUX", "nul", "NUL.txt", "nul.tar.gz", "COM1",
                           "com9", "LPT1", "lPt9.c", "CON .txt", "aux."}) {
    EXPECT_TRUE(IsWindowsDeviceName(name)) << name;
  }
  for (const char* name : {"CONSOLE", "CON1", "COM0", "COM10", "LPT", "xNUL", "NUL_", "COM1x.c",
                           ".con", "COM", "", "表"}) {
    EXPECT_FALSE(IsWindowsDeviceName(name)) << name;
  }
}

TEST_F(PreChecksTest, ADeviceNameIsNoProjectName) {
  for (const char* name : {"CON", "nul.txt", "Com1", "LPT9.hwp"}) {
    inputs.projectNameText = name;
    const GenerationResult result = Run();
    EXPECT_FALSE(result.completed) << name;
    EXPECT_EQ(result.focus, FocusTarget::ProjectName) << name;
    EXPECT_THAT(prompt.shown,
                ElementsAre(ShownMessage{"プロジェクト名に使用できない文字が含まれています！",
                                         MessageKind::Error}))
        << name;
    EXPECT_THAT(files.log, IsEmpty()) << name;
  }
}

TEST_F(PreChecksTest, ANewOutputFolderThatWindowsWouldChangeIsNotCreated) {
  files.AddDirectories("C:\\out\\CON");  // an existing folder is used whatever its name
  struct Case {
    const char* outputDir;
    std::string reason;  // the message's second line; empty when the run completes
  };
  const std::string device = " は Windows ではデバイスの名前です";
  const std::string trailing =
      " はピリオドか空白で終わっています。Windows は名前の終わりのそれを取り除きます";
  const Case cases[] = {
      {"C:\\new\\CON\\x", "ディレクトリ C:\\new\\CON を作成できません：\"CON\"" + device},
      {"C:\\new\\nul.txt", "ディレクトリ C:\\new\\nul.txt を作成できません：\"nul.txt\"" + device},
      {"C:\\out.\\x", "ディレクトリ C:\\out. を作成できません：\"out.\"" + trailing},
      {"C:\\new\\x \\y", "ディレクトリ C:\\new\\x  を作成できません：\"x \"" + trailing},
      {"C:\\new\\lpt3\\", "ディレクトリ C:\\new\\lpt3 を作成できません：\"lpt3\"" + device},
      {"C:\\out\\CON\\sub", ""},
  };
  for (const Case& c : cases) {
    files.log.clear();
    inputs.outputDirText = c.outputDir;
    const GenerationResult result = Run();
    if (c.reason.empty()) {
      EXPECT_TRUE(result.completed) << c.outputDir;
      continue;
    }
    EXPECT_FALSE(result.completed) << c.outputDir;
    ASSERT_EQ(prompt.shown.size(), 2u) << c.outputDir;  // the question, then the failure
    EXPECT_EQ(prompt.shown[1].kind, MessageKind::Error);
    EXPECT_EQ(prompt.shown[1].text, "ディレクトリの作成に失敗しました！\n" + c.reason);
    EXPECT_THAT(files.log, IsEmpty()) << c.outputDir;
  }
}

TEST_F(PreChecksTest, AControlCharacterInASettingsValueStopsTheRunNamingTheItem) {
  struct Case {
    std::string ProjectSettings::*field;
    std::string value;
    const char* item;
  };
  const Case cases[] = {
      {&ProjectSettings::vcInclude, "C:\\inc\x01;C:\\x",
       "VC インクルードファイルディレクトリ [VC INCLUDE]"},
      {&ProjectSettings::vcDefine, "A=\"x\tb\"", "VC マクロ定義 [VC DEFINE]"},
      {&ProjectSettings::vcLibrary, "a.lib\x7F", "VC ライブラリファイル [VC LIBRARY]"},
      {&ProjectSettings::shInclude, "\x1B[31m", "SH インクルードファイルディレクトリ [SH INCLUDE]"},
      {&ProjectSettings::shDefine, "A\nB", "SH マクロ定義 [SH DEFINE]"},
      {&ProjectSettings::shLibrary, "x.lib\r", "SH ライブラリファイル [SH LIBRARY]"},
      {&ProjectSettings::shSection, "P(0)\x1F", "SH セクション [SH SECTION]"},
  };
  for (const Case& c : cases) {
    ProjectSettings saved = settings;
    settings.*c.field = c.value;
    files.log.clear();
    const GenerationResult result = Run();
    EXPECT_FALSE(result.completed) << c.item;
    EXPECT_EQ(result.focus, FocusTarget::None) << c.item;
    EXPECT_THAT(prompt.shown,
                ElementsAre(ShownMessage{std::string(c.item) + " に制御文字が含まれています！",
                                         MessageKind::Error}));
    EXPECT_THAT(files.log, IsEmpty()) << c.item;
    settings = saved;
  }
  // The output directory is the main dialog's: its edit gets the focus. A line break in
  // it would split the workspace file's lines.
  inputs.outputDirText = "C:\\out\n[END]";
  const GenerationResult result = Run();
  EXPECT_EQ(result.focus, FocusTarget::OutputFolder);
  EXPECT_THAT(prompt.shown,
              ElementsAre(ShownMessage{"出力ディレクトリ [OUTPUT DIR] に制御文字が含まれています！",
                                       MessageKind::Error}));
  EXPECT_THAT(files.log, IsEmpty());
  // Characters of other scripts and blanks are no control characters.
  settings.vcDefine = "表示=\"a b\"";
  inputs.outputDirText = "C:\\out";
  EXPECT_TRUE(Run().completed);
}

// A text that reaches a code page 932 project file and holds a character code page 932
// lacks stops the run before anything is written, naming the item and the character: it
// used to reach the .vcproj (and the HEW files) as '?'.
TEST_F(PreChecksTest, ACharacterCodePage932LacksStopsTheRunNamingTheItem) {
  struct Case {
    std::string ProjectSettings::*field;
    std::string value;
    std::string message;
  };
  const Case cases[] = {
      {&ProjectSettings::vcDefine, "A=1;B=😀",
       "VC マクロ定義 [VC DEFINE] にはコードページ 932 で表せない文字 \"😀\" があります！"},
      {&ProjectSettings::vcInclude, "C:\\𠮷\\inc",
       "VC インクルードファイルディレクトリ [VC INCLUDE] にはコードページ 932 で表せない文字 "
       "\"𠮷\" があります！"},
      {&ProjectSettings::sdkPath, "C:\\Café\\",
       "SDK のインストール先（レジストリ） にはコードページ 932 で表せない文字 \"é\" "
       "があります！"},
  };
  for (const Case& c : cases) {
    ProjectSettings saved = settings;
    settings.*c.field = c.value;
    files.log.clear();
    const GenerationResult result = Run();
    EXPECT_FALSE(result.completed) << c.message;
    EXPECT_THAT(prompt.shown, ElementsAre(ShownMessage{c.message, MessageKind::Error}));
    EXPECT_THAT(files.log, IsEmpty()) << c.message;
    settings = saved;
  }
  // Japanese that code page 932 holds goes through.
  settings.vcDefine = "表示=\"①ｱ\"";
  EXPECT_TRUE(Run().completed);
}

// HEW's folder from the registry reaches the HEW workspace: refused in the same way, but
// only when the run makes the HEW project.
TEST_F(PreChecksTest, AHewFolderCodePage932LacksStopsARunThatMakesTheHewProject) {
  registry = WineRegistry::FromText(
      "WINE REGISTRY Version 2\n\n[Software\\\\Renesas\\\\AutoUpdate\\\\HEW] 1\n"
      "\"Location\"=\"C:\\\\Café\\\\HEW\"\n");
  EXPECT_FALSE(Run().completed);
  EXPECT_THAT(prompt.shown, ElementsAre(ShownMessage{
                                "HEW のインストール先（レジストリ） にはコードページ 932 で表せない"
                                "文字 \"é\" があります！",
                                MessageKind::Error}));
  EXPECT_THAT(files.log, IsEmpty());
  inputs.projectHew = false;
  EXPECT_TRUE(Run().completed);
}

// An output directory under C:\ of `length` CP932 bytes, of single-byte letters and, as
// far as `kanji` says, of two-byte characters.
std::string OutputDirOf(std::size_t length, std::size_t kanji = 0) {
  std::string dir = "C:\\";
  for (std::size_t i = 0; i < kanji; ++i) dir += "表";
  dir += std::string(length - 3 - 2 * kanji, 'd');
  return dir;
}

TEST_F(PreChecksTest, AProjectWhosePathsWouldPass259BytesIsRefusedBeforeAnything) {
  // Both kinds with solution folders: the longest file is VC\P\P\P.vcproj, and the
  // longest path counted is <root>\.tessel2\VC\P\P\P.vcproj.orig.
  inputs.projectVc = inputs.projectHew = 1;
  const std::string tail = "\\P\\.tessel2\\VC\\P\\P\\P.vcproj.orig";
  const std::size_t fits = kLongestWindowsPath - tail.size();
  struct Case {
    std::string outputDir;
    bool refused;
  };
  const Case cases[] = {
      {OutputDirOf(fits), false},
      {OutputDirOf(fits + 1), true},
      // Counted in CP932 bytes: 20 kanji take 40 bytes (60 in UTF-8).
      {OutputDirOf(fits, 20), false},
      {OutputDirOf(fits + 1, 20), true},
  };
  for (const Case& c : cases) {
    files = MemoryFileSystem();
    files.AddDirectories(c.outputDir);
    inputs.outputDirText = c.outputDir;
    const GenerationResult result = Run();
    const std::string longest = c.outputDir + tail;
    ASSERT_EQ(LongestProjectPath(c.outputDir + "\\P", ProjectFiles(settings), "C:\\"), longest);
    EXPECT_EQ(result.completed, !c.refused) << Cp932Length(longest);
    if (!c.refused) continue;
    EXPECT_EQ(result.focus, FocusTarget::OutputFolder);
    EXPECT_THAT(prompt.shown,
                ElementsAre(ShownMessage{
                    "作成するファイルのパスが259バイトを超えます！\n" + longest + " (260 バイト)",
                    MessageKind::Error}));
    EXPECT_EQ(files.log, std::vector<std::string>{}) << "nothing is created";
  }
  // A missing output directory is refused before the question whether to create it.
  files = MemoryFileSystem();
  inputs.outputDirText = OutputDirOf(fits + 1);
  EXPECT_FALSE(Run().completed);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_THAT(prompt.shown[0].text, StartsWith(kPathTooLongMessage));
}

TEST_F(PreChecksTest, ARelativeProjectRootIsCountedFromTheWorkingDirectory) {
  EXPECT_EQ(LongestProjectPath("out\\P", {"P.sln", "src\\main.c"}, "C:\\work"),
            "C:\\work\\out\\P\\.tessel2\\src\\main.c.orig");
  EXPECT_EQ(LongestProjectPath("out\\P", {"P.sln"}, "C:\\"), "C:\\out\\P\\.tessel2\\P.sln.orig");
  EXPECT_EQ(LongestProjectPath("\\out\\P", {"P.sln"}, "C:\\work"),
            "Z:\\out\\P\\.tessel2\\P.sln.orig");
  // The longest in CP932 bytes: two kanji (4 bytes) outweigh three letters.
  EXPECT_EQ(LongestProjectPath("C:\\P", {"abc", "表表"}, "C:\\"), "C:\\P\\.tessel2\\表表.orig");
}

}  // namespace
}  // namespace tessel
