#include <gtest/gtest.h>

#include <functional>

#include "model/LibraryLists.h"
#include "model/SdkEnvironment.h"
#include "model/SettingsFile.h"
#include "platform/Codepage.h"
#include "platform/TextFile.h"
#include "tests/support/Golden.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/MemoryRegistry.h"

namespace tessel {
namespace {

using test::MemoryFileSystem;

// HKEY_LOCAL_MACHINE holding nothing but the SDK's two values.
test::MemoryRegistry SdkRegistry(const std::string& product, const std::string& path) {
  test::MemoryRegistry registry;
  registry.Set(kSdkRegistryKey, "Product", product);
  registry.Set(std::string(kSdkRegistryKey) + "\\" + product, "Path", path);
  return registry;
}

// The record as the main dialog's start-up leaves it before the settings file is read.
ProjectSettings StartUpRecord(const std::string& product, const std::string& path = "C:\\SDK") {
  ProjectSettings s;
  s.boardSystem = s.useNetLib = s.useUsbLib = 0;
  s.projectVc = s.projectHew = 1;
  s.createSln = 0;
  s.saveOnExit = 1;
  EXPECT_TRUE(ReadSdkEnvironment(s, SdkRegistry(product, path)));
  return s;
}

// Every field the settings file stores, and the two flags it rebuilds, compared by name.
void ExpectSameStoredFields(const ProjectSettings& actual, const ProjectSettings& expected) {
  EXPECT_EQ(actual.boardSystem, expected.boardSystem);
  EXPECT_EQ(actual.vcInclude, expected.vcInclude);
  EXPECT_EQ(actual.vcDefine, expected.vcDefine);
  EXPECT_EQ(actual.vcLibrary, expected.vcLibrary);
  EXPECT_EQ(actual.shInclude, expected.shInclude);
  EXPECT_EQ(actual.shDefine, expected.shDefine);
  EXPECT_EQ(actual.shLibrary, expected.shLibrary);
  EXPECT_EQ(actual.shSection, expected.shSection);
  EXPECT_EQ(actual.projectVc, expected.projectVc);
  EXPECT_EQ(actual.projectHew, expected.projectHew);
  EXPECT_EQ(actual.createSln, expected.createSln);
  EXPECT_EQ(actual.projectCmake, expected.projectCmake);
  EXPECT_TRUE(actual.options == expected.options) << "SourceOptions differ";
  EXPECT_EQ(actual.outputDir, expected.outputDir);
  EXPECT_EQ(actual.projectName, expected.projectName);
  EXPECT_EQ(actual.useNetLib, expected.useNetLib);
  EXPECT_EQ(actual.useUsbLib, expected.useUsbLib);
}

std::string Crlf(std::string_view text) { return EncodeTextFile(text, TextEncoding::Cp932); }

const char* const kIniPath = "/work/Tessel2.ini";

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override { files.AddDirectories("C:\\work"); }

  // Saves `saved` as a start that read the file it replaces would, and loads it again.
  ProjectSettings SaveAndLoad(ProjectSettings saved) {
    saved.settingsFileRead = true;
    EXPECT_TRUE(SaveSettings(saved, files));
    ProjectSettings loaded = StartUpRecord(saved.productName, saved.sdkPath);
    LoadSettings(loaded, files);
    return loaded;
  }

  MemoryFileSystem files;
};

TEST_F(SettingsFileTest, SavesTheDefaultsOfEachProduct) {
  struct Case {
    std::string product, path, golden;
  };
  for (const Case& c : {Case{"Qx530", "C:\\SDK", "settings/defaults-qx530.ini"},
                        Case{"Qx510", "D:\\表示\\SDK\\", "settings/defaults-qx510.ini"}}) {
    SCOPED_TRACE(c.product);
    ProjectSettings defaults = StartUpRecord(c.product, c.path);
    defaults.appDir = "/work";
    defaults.settingsFileRead = true;  // as a start that read the last one

    ASSERT_TRUE(SaveSettings(defaults, files));
    EXPECT_TRUE(test::MatchesGolden(files.Contents(kIniPath), c.golden));
    ExpectSameStoredFields(SaveAndLoad(defaults), defaults);
  }
}

TEST_F(SettingsFileTest, GivesBackEveryStoredField) {
  // Every stored field away from its default, all ports in use, both libraries listed.
  ProjectSettings s = StartUpRecord("Qx530");
  s.appDir = "/work";
  SetBoardSystem(s, 1);
  SetOnboardLibraries(s, 1, 1);
  s.vcInclude = "C:\\表\\inc;D:\\x";
  s.shInclude = "C:\\sh";
  s.shSection = "P(00001000)|C,D(00002000)";
  s.projectVc = 0;
  s.projectHew = 0;
  s.createSln = 1;
  s.projectCmake = 1;
  s.outputDir = "Z:\\home\\me\\出力";
  s.projectName = " Blank edges ";
  std::int32_t value = 100;
  auto next = [&value] { return value++; };
  SourceOptions& o = s.options;
  for (std::int32_t* word :
       {&o.dispSizeX, &o.dispSizeY, &o.dispStartX, &o.dispStartY, &o.dispPlane, &o.dispOvlPlane,
        &o.dispPalette, &o.vpDefPort, &o.allocNum, &o.allocAttr}) {
    *word = next();
  }
  for (int port = 0; port < kVideoPortCount; ++port) {
    for (std::int32_t* array : {o.vpCamType, o.vpItlMode, o.vpDelayEn, o.vpHDelay, o.vpVDelay,
                                o.vpTrigEn, o.vpTrigMd, o.vpTrigTh, o.vpSSpeed}) {
      array[port] = -next();
    }
    o.vpVfSize[port] = PackSize(640 + port, 0xF000 + port);  // top bit set: a negative int
    o.vpUse[port] = 1;
  }
  o.allocSize = PackSize(1024, 768);
  o.srcEnable = o.srcInit = o.srcDisp = o.srcVideo = o.srcAlloc = 0;

  ExpectSameStoredFields(SaveAndLoad(s), s);
  EXPECT_TRUE(files.Contents(kIniPath).starts_with("[QX_PRODUCT]\r\nQx530\r\n"));
}

TEST_F(SettingsFileTest, LoadCases) {
  using namespace std::string_literals;
  struct Case {
    std::string name;
    std::string product;
    std::string bytes;  // the file as it lies on disk
    std::function<void(const ProjectSettings&)> check;
  };
  const std::string longList(1200, 'L');
  const Case cases[] = {
      {"foreign product ignored", "Qx530",
       Crlf("[PROJECT NAME]\nX\n[QX_PRODUCT]\nQx510\n[OUTPUT DIR]\nC:\\o\n"),
       [](const ProjectSettings& s) {
         EXPECT_EQ(s.projectName, "Project");
         EXPECT_EQ(s.outputDir, "C:\\SDK\\Users");
       }},
      {"QX530 accepted", "Qx530", Crlf("[QX_PRODUCT]\nQX530\n[PROJECT NAME]\nX\n"),
       [](const ProjectSettings& s) {
         EXPECT_EQ(s.projectName, "X");
         EXPECT_EQ(s.productName, "Qx530");
       }},
      {"no product item", "Qx510", Crlf("[PROJECT NAME]\nX\n"),
       [](const ProjectSettings& s) { EXPECT_EQ(s.projectName, "X"); }},
      {"product header on the last line", "Qx510", Crlf("[PROJECT NAME]\nX\n[QX_PRODUCT]\n"),
       [](const ProjectSettings& s) { EXPECT_EQ(s.projectName, "X"); }},
      {"lower-case headers", "Qx510",
       Crlf("[project name]\nX\n[Src Vp0 VfSize]\n02000280\n[qx_product]\nqx510\n"),
       [](const ProjectSettings& s) {
         EXPECT_EQ(s.projectName, "X");
         EXPECT_EQ(s.options.vpVfSize[0], PackSize(640, 512));
       }},
      {"any order, an item twice, the library flags keep their 1", "Qx530",
       Crlf("[SH LIBRARY]\nC:\\netstk2.lib;C:\\busio2.lib\n[PROJECT NAME]\nA\n"
            "[QX_SYSTEM]\n1\n[SH LIBRARY]\nC:\\x.lib\n[PROJECT NAME]\nB\n"),
       [](const ProjectSettings& s) {
         EXPECT_EQ(s.projectName, "B");
         EXPECT_EQ(s.shLibrary, "C:\\x.lib");
         EXPECT_EQ(s.useNetLib, 1);
         EXPECT_EQ(s.useUsbLib, 1);
         // The system choice is stored as it is; the lists come from their own items.
         EXPECT_EQ(s.boardSystem, 1);
         EXPECT_EQ(s.vcLibrary, "C:\\SDK\\SDK\\VC\\lib\\qx500sgl.lib");
       }},
      {"libraries of the other family set no flag", "Qx510",
       Crlf("[SH LIBRARY]\nnetstk2.lib;busio2.lib\n"),
       [](const ProjectSettings& s) {
         EXPECT_EQ(s.useNetLib, 0);
         EXPECT_EQ(s.useUsbLib, 0);
       }},
      {"a header-looking value", "Qx510", Crlf("[PROJECT NAME]\n[SRC INIT]\n0\n[SH DEFINE]\n\n"),
       [](const ProjectSettings& s) {
         EXPECT_EQ(s.projectName, "[SRC INIT]");
         EXPECT_EQ(s.options.srcInit, 1);
         EXPECT_EQ(s.shDefine, "");
       }},
      {"unknown and blank lines skipped one by one", "Qx510",
       Crlf("[OLD ITEM]\n\n[PROJECT NAME]\nX\n"),
       [](const ProjectSettings& s) { EXPECT_EQ(s.projectName, "X"); }},
      {"an unused port's other items keep the defaults", "Qx510",
       Crlf("[SRC VP2 USE]\n0\n[SRC VP3 USE]\n1\n"),
       [](const ProjectSettings& s) {
         EXPECT_EQ(s.options.vpUse[2], 0);
         EXPECT_EQ(s.options.vpUse[3], 1);
         EXPECT_EQ(s.options.vpCamType[3], 3);
         EXPECT_EQ(s.options.vpItlMode[3], 1);
       }},
      {"a header on the last line", "Qx510", Crlf("[PROJECT NAME]\nA\n[OUTPUT DIR]\n"),
       [](const ProjectSettings& s) {
         EXPECT_EQ(s.projectName, "A");
         EXPECT_EQ(s.outputDir, "C:\\SDK\\Users");
       }},
      {"lines over 1000 characters", "Qx510",
       Crlf("[SH LIBRARY]\n" + longList + "\n[PROJECT NAME]\nA\n"),
       [longList](const ProjectSettings& s) {
         EXPECT_EQ(s.shLibrary, longList);
         EXPECT_EQ(s.projectName, "A");
       }},
      {"a missing final line end", "Qx510", "[PROJECT NAME]\r\nLast",
       [](const ProjectSettings& s) { EXPECT_EQ(s.projectName, "Last"); }},
      {"LF and lone CR end lines too", "Qx510", "[PROJECT NAME]\nA\r[OUTPUT DIR]\rC:\\o\r\r\n",
       [](const ProjectSettings& s) {
         EXPECT_EQ(s.projectName, "A");
         EXPECT_EQ(s.outputDir, "C:\\o");
       }},
      {"a CP932 path with 表", "Qx510", "[OUTPUT DIR]\r\nC:\\\x95\x5c\\out\r\n",
       [](const ProjectSettings& s) { EXPECT_EQ(s.outputDir, "C:\\表\\out"); }},
      {"numbers as scanf reads them", "Qx510",
       Crlf("[SRC DISP XSIZE]\n 640px\n[SRC DISP YSIZE]\nabc\n[SRC DISP SX]\n-3\n"
            "[SRC DISP PLANE]\n99999999999\n[SRC ALLOC SIZE]\n1E00280\n[SRC VP0 VFSIZE]\nzz\n"
            "[SRC VP1 VFSIZE]\n0x1e0028099\n[SRC ALLOC NUM]\n\n"),
       [](const ProjectSettings& s) {
         EXPECT_EQ(s.options.dispSizeX, 640);
         EXPECT_EQ(s.options.dispSizeY, 480);
         EXPECT_EQ(s.options.dispStartX, -3);
         EXPECT_EQ(s.options.dispPlane, 6);
         EXPECT_EQ(s.options.allocSize, PackSize(640, 480));
         EXPECT_EQ(s.options.vpVfSize[0], PackSize(512, 480));
         EXPECT_EQ(s.options.vpVfSize[1], 0x1e0028);  // eight characters at most
         EXPECT_EQ(s.options.allocNum, 4);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem disk;
    disk.AddDirectories("C:\\work");
    ASSERT_TRUE(disk.WriteHostFile(kIniPath, c.bytes));
    ProjectSettings s = StartUpRecord(c.product);
    EXPECT_EQ(LoadSettings(s, disk).state, SettingsFileState::Read);
    EXPECT_TRUE(s.settingsFileRead);
    c.check(s);
  }
}

TEST_F(SettingsFileTest, WithoutAFileTheDefaultsStay) {
  const ProjectSettings defaults = StartUpRecord("Qx510");
  ProjectSettings s = defaults;
  LoadSettings(s, files);
  EXPECT_EQ(s.appDir, "/work");
  ExpectSameStoredFields(s, defaults);
}

TEST_F(SettingsFileTest, AnUnusedPortIsSavedAsItsUseItemAlone) {
  ProjectSettings s = StartUpRecord("Qx510");
  s.appDir = "/work";
  s.options.vpUse[2] = 1;
  s.options.vpCamType[2] = 9;
  ExpectSameStoredFields(SaveAndLoad(s), s);

  s.options.vpUse[2] = 0;
  const ProjectSettings loaded = SaveAndLoad(s);
  const std::string file = files.Contents(kIniPath);
  EXPECT_NE(file.find("[SRC VP2 USE]\r\n0\r\n[SRC VP3 USE]\r\n"), std::string::npos);
  EXPECT_EQ(loaded.options.vpCamType[2], 3);
}

TEST_F(SettingsFileTest, AValueIsNeverWrittenAsTwoLines) {
  ProjectSettings s = StartUpRecord("Qx510");
  s.appDir = "/work";
  s.vcDefine = "A\r\nB\nC";
  s.shSection = "P(0)\nC(1)";
  s.projectName = "two\rlines";
  const ProjectSettings loaded = SaveAndLoad(s);
  EXPECT_EQ(loaded.vcDefine, "A;B;C");
  EXPECT_EQ(loaded.shSection, "P(0)|C(1)");
  EXPECT_EQ(loaded.projectName, "two lines");
  EXPECT_EQ(loaded.outputDir, s.outputDir);  // the items after them still in step
}

// A save replaces a file only when this start read it completely; a file that was
// missing is created. Anything else stays, and the save says why.
TEST_F(SettingsFileTest, ReplacesOnlyAFileThisStartReadCompletely) {
  using namespace std::string_literals;
  const std::string valid = Crlf("[PROJECT NAME]\nMine\n");
  const std::string oversized = valid + std::string(kSettingsFileSizeLimit, ';');
  const std::string notReplaced =
      "\"/work/Tessel2.ini\" は今回の起動で読み込んだ設定ファイルではないため、"
      "置き換えません！";
  struct Case {
    std::string what;
    std::optional<std::string> atStart;  // the file when the program starts
    std::optional<std::string> atSave;   // the file when it saves, when it changed
    bool replaced;
  };
  const Case cases[] = {
      {"missing: created", std::nullopt, std::nullopt, true},
      {"read completely: replaced", valid, std::nullopt, true},
      {"read, then removed: created", valid, "", true},
      {"over the size bound", oversized, std::nullopt, false},
      {"undecodable", "[PROJECT NAME]\r\n\x80\r\n", std::nullopt, false},
      {"a NUL byte in a value", "[PROJECT NAME]\r\nA\0B\r\n"s, std::nullopt, false},
      {"missing at start, there at the save", std::nullopt, valid, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem disk;
    if (c.atStart) {
      ASSERT_TRUE(disk.WriteHostFile(kIniPath, *c.atStart));
    }
    ProjectSettings s = StartUpRecord("Qx510");
    (void)LoadSettings(s, disk);
    s.projectName = "Saved";
    if (c.atSave && c.atSave->empty()) disk = MemoryFileSystem();
    if (c.atSave && !c.atSave->empty()) {
      ASSERT_TRUE(disk.WriteHostFile(kIniPath, *c.atSave));
    }
    const std::string before = disk.Contents(kIniPath);

    const FileStatus saved = SaveSettings(s, disk);
    EXPECT_EQ(saved.ok, c.replaced);
    if (c.replaced) {
      EXPECT_NE(disk.Contents(kIniPath).find("Saved"), std::string::npos);
    } else {
      EXPECT_EQ(saved.detail, notReplaced);
      EXPECT_TRUE(test::SameBytes(disk.Contents(kIniPath), before));
    }
  }
}

// A save never writes what would read back as something else: '?' in place of a
// character code page 932 lacks, or a control character that makes the file unreadable.
TEST_F(SettingsFileTest, RefusesToSaveWhatWouldNotReadBack) {
  struct Case {
    std::string ProjectSettings::*field;
    std::string value;
    std::string reason;
  };
  const Case cases[] = {
      {&ProjectSettings::vcDefine, "A=😀",
       "項目 [VC DEFINE] の値 \"A=😀\" にはコードページ 932 で表せない文字 \"😀\" があります！"},
      {&ProjectSettings::projectName, "𠮷野家",
       "項目 [PROJECT NAME] の値 \"𠮷野家\" にはコードページ 932 で表せない文字 \"𠮷\" "
       "があります！"},
      {&ProjectSettings::vcInclude, "C:\\inc\tD:\\x",
       "項目 [VC INCLUDE] の値に制御文字 U+0009 があります！"},
  };
  const std::string old = Crlf("[PROJECT NAME]\nOld\n");
  ASSERT_TRUE(files.WriteHostFile(kIniPath, old));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    ProjectSettings s = StartUpRecord("Qx510");
    ASSERT_EQ(LoadSettings(s, files).state, SettingsFileState::Read);
    s.*c.field = c.value;
    const FileStatus saved = SaveSettings(s, files);
    EXPECT_FALSE(saved);
    EXPECT_EQ(saved.detail, c.reason);
    EXPECT_TRUE(test::SameBytes(files.Contents(kIniPath), old));
  }
}

TEST_F(SettingsFileTest, AFileIsOnlyReplacedWhole) {
  const std::string old = Crlf("[PROJECT NAME]\nOld\n");
  ASSERT_TRUE(files.WriteHostFile(kIniPath, old));
  ProjectSettings s = StartUpRecord("Qx510");
  (void)LoadSettings(s, files);

  s.outputDir.clear();  // nothing worth keeping: the file stays as it is
  EXPECT_TRUE(SaveSettings(s, files));
  EXPECT_EQ(files.Contents(kIniPath), old);

  s.outputDir = "C:\\out";
  files.FailWritesTo(kIniPath);
  const FileStatus status = SaveSettings(s, files);
  EXPECT_FALSE(status);
  EXPECT_EQ(status.error, MemoryFileSystem::kInjectedError);
  EXPECT_TRUE(test::SameBytes(files.Contents(kIniPath), old));

  s.appDir.clear();  // never loaded: the folder is not known
  MemoryFileSystem empty;
  EXPECT_FALSE(SaveSettings(s, empty));
}

// The encoding rule: a signature means UTF-8; valid UTF-8 with a character from U+0800 up
// means UTF-8; everything else is CP932. Nothing is ever read with replacement characters.
TEST_F(SettingsFileTest, ReadsUtf8AsItIsPrintedAndCp932Otherwise) {
  using namespace std::string_literals;
  const std::string bom = "\xEF\xBB\xBF";
  struct Case {
    std::string what;
    std::string bytes;         // the file as it lies on disk
    std::string name;          // what the record's project name becomes; "" when refused
    std::string refusal = {};  // the reason of a refused file
  };
  const Case cases[] = {
      {"CP932, as saved", Utf8ToCp932("[PROJECT NAME]\r\n日本\r\n"), "日本"},
      {"UTF-8 with LF, as printed", "[PROJECT NAME]\n日本\n", "日本"},
      {"UTF-8 with a signature", bom + "[PROJECT NAME]\r\n日本\r\n", "日本"},
      {"a signature before plain ASCII", bom + "[PROJECT NAME]\nP\n", "P"},
      // Half-width kana the program saved whose bytes also pair into UTF-8 below U+0800.
      {"CP932 half-width kana that look like UTF-8 ñ", Utf8ToCp932("[PROJECT NAME]\r\nﾃｱ\r\n"),
       "ﾃｱ"},
      {"CP932 half-width kana that look like UTF-8 ýı", Utf8ToCp932("[PROJECT NAME]\r\nﾃｽﾄｱ\r\n"),
       "ﾃｽﾄｱ"},
      {"a signature before CP932", bom + Utf8ToCp932("[PROJECT NAME]\r\nテスト\r\n"), "",
       "2 行目に UTF-8 でないバイトがあります（ファイルは UTF-8 の署名で始まっています）！"},
      {"UTF-8 with a CP932 line", "[OUTPUT DIR]\n日本\n[PROJECT NAME]\n\x93\xFA\n", "",
       "2 行目は UTF-8 で書かれていて、ほかの行はコードページ 932 です。"
       "二つの文字コードが混じったファイルは読めません！"},
      {"bytes that are not CP932",
       "[PROJECT NAME]\r\nA\x80"
       "B\r\n",
       "", "2 行目にコードページ 932 の文字でないバイトがあります！"},
      {"a lead byte without its trail at the end", "[PROJECT NAME]\r\nA\x81", "",
       "2 行目にコードページ 932 の文字でないバイトがあります！"},
      {"a NUL byte in a value", "[PROJECT NAME]\r\nA\0B\r\n"s, "",
       "項目 [PROJECT NAME] の値に制御文字 U+0000 があります！"},
      {"a tab in a number", "[SRC DISP XSIZE]\r\n640\t\r\n", "",
       "項目 [SRC DISP XSIZE] の値に制御文字 U+0009 があります！"},
      {"a NUL byte in a header", "[VC INCLUDE]\0x\r\nC:\\inc\r\n"s, "",
       "1 行目に制御文字 U+0000 があります！"},
      {"a C1 control in UTF-8", "[PROJECT NAME]\n日\xC2\x85\n", "",
       "項目 [PROJECT NAME] の値に制御文字 U+0085 があります！"},
      // The two files the rule reads otherwise than they were meant (docs/decisions.md).
      // (a) CP932 whose bytes are also UTF-8 from U+0800 up: "闃ｱ" is E8 8A B1, UTF-8 "花".
      {"residual (a): CP932 that is also UTF-8 reads as UTF-8",
       Utf8ToCp932("[PROJECT NAME]\r\n闃ｱ\r\n"), "花"},
      // (b) UTF-8 whose only characters beyond ASCII lie below U+0800 reads as CP932.
      {"residual (b): UTF-8 below U+0800 reads as CP932", "[PROJECT NAME]\nJosé\n", "Josﾃｩ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem disk;
    ASSERT_TRUE(disk.WriteHostFile(kIniPath, c.bytes));
    ProjectSettings s = StartUpRecord("Qx510");
    const SettingsLoad load = LoadSettings(s, disk);
    EXPECT_EQ(load.reason, c.refusal);
    if (c.refusal.empty()) {
      EXPECT_EQ(load.state, SettingsFileState::Read);
      EXPECT_EQ(s.projectName, c.name);
    } else {
      // Refused as a whole: nothing of it is taken, and a save will not replace it.
      EXPECT_EQ(load.state, SettingsFileState::Refused);
      EXPECT_FALSE(s.settingsFileRead);
      ExpectSameStoredFields(s, StartUpRecord("Qx510"));
    }
  }

  // What SettingsText gives (tessel2-cli show) reads back to the same record, and the
  // save then writes it in CP932.
  ProjectSettings s = StartUpRecord("Qx510", "D:\\開発\\SDK");
  s.appDir = "/work";
  s.outputDir = "C:\\出力";
  s.projectName = "日本①ｱ";
  s.vcDefine = "名前=値";
  ProjectSettings loaded = StartUpRecord("Qx510", "D:\\開発\\SDK");
  ASSERT_TRUE(ApplySettingsFile(loaded, SettingsText(s)));
  ExpectSameStoredFields(loaded, s);
  loaded.appDir = "/work";
  ASSERT_TRUE(SaveSettings(loaded, files));
  EXPECT_EQ(files.Contents(kIniPath), EncodeTextFile(SettingsText(s), TextEncoding::Cp932));
  EXPECT_NE(files.Contents(kIniPath).find(Utf8ToCp932("日本①ｱ\r\n")), std::string::npos);
}

TEST_F(SettingsFileTest, TheFileLivesInTheHostStartUpFolderWhateverTheDrives) {
  // No drive covers the working directory (a prefix without Z:): the file is still there.
  files.currentDirectory = "";
  files.hostWorkingDirectory = "/home/me/projects";
  ASSERT_TRUE(files.WriteHostFile("/home/me/projects/Tessel2.ini",
                                  Crlf("[QX_PRODUCT]\nQx510\n[PROJECT NAME]\nFromHere\n")));
  ProjectSettings s = StartUpRecord("Qx510");
  LoadSettings(s, files);
  EXPECT_EQ(s.appDir, "/home/me/projects");
  EXPECT_EQ(s.projectName, "FromHere");
  ASSERT_TRUE(SaveSettings(s, files));
  EXPECT_EQ(files.log.back(), "write /home/me/projects/Tessel2.ini");

  files.hostWorkingDirectory = "/";
  LoadSettings(s, files);
  ASSERT_TRUE(SaveSettings(s, files));
  EXPECT_EQ(files.log.back(), "write /Tessel2.ini");

  // A working directory that is gone has no file to read, and none is written.
  files.hostWorkingDirectory = "";
  s = StartUpRecord("Qx510");
  LoadSettings(s, files);
  EXPECT_EQ(s.projectName, "Project");
  EXPECT_FALSE(SaveSettings(s, files));
}

// The CMake kind came after the settings file's other items: a file without its item reads
// as off and saves as it was; once the kind is on, or the file had the item, it is saved
// after [CREATE SLN].
TEST_F(SettingsFileTest, ProjectCmakeIsSavedWhenOnOrWhenTheFileHadIt) {
  ProjectSettings defaults = StartUpRecord("Qx530");
  defaults.appDir = "/work";
  ASSERT_TRUE(SaveSettings(defaults, files));
  const std::string without = files.Contents(kIniPath);
  ASSERT_EQ(without.find("[PROJECT CMAKE]"), std::string::npos);
  const std::string sln = "[CREATE SLN]\r\n0\r\n";
  const std::size_t afterSln = without.find(sln) + sln.size();
  const auto with = [&](const char* value) {
    return without.substr(0, afterSln) + "[PROJECT CMAKE]\r\n" + value + "\r\n" +
           without.substr(afterSln);
  };
  struct Case {
    const char* name;
    std::string file;  // the file read at start-up
    int chosen;        // the kind as the run or the window leaves it before the save
    int read;          // projectCmake after the load
    std::string saved;
  };
  const Case cases[] = {
      {"file without the item, kind off", without, 0, 0, without},
      {"file without the item, kind chosen", without, 1, 0, with("1")},
      {"file with the item on, kept", with("1"), 1, 1, with("1")},
      {"file with the item on, turned off", with("1"), 0, 1, with("0")},
      {"file with the item off", with("0"), 0, 0, with("0")},
      {"lower-case header", with("1").replace(afterSln, 15, "[project cmake]"), 1, 1, with("1")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(files.WriteHostFile(kIniPath, c.file));
    ProjectSettings s = StartUpRecord("Qx530");
    ASSERT_EQ(LoadSettings(s, files).state, SettingsFileState::Read);
    EXPECT_EQ(s.projectCmake, c.read);
    s.projectCmake = c.chosen;
    ASSERT_TRUE(SaveSettings(s, files));
    EXPECT_TRUE(test::SameBytes(files.Contents(kIniPath), c.saved));
  }
}

TEST(SettingsHeaderTable, HoldsEveryItemOnceInFileOrder) {
  const auto& table = SettingsHeaderTable();
  EXPECT_EQ(table[0].header, "[QX_PRODUCT]");
  EXPECT_EQ(table[11].header, "[CREATE SLN]");
  EXPECT_EQ(table[12].header, "[PROJECT CMAKE]");
  EXPECT_EQ(table[25].header, "[SRC VP0 USE]");
  EXPECT_EQ(table[35].header, "[SRC VP0 SSPEED]");
  EXPECT_EQ(table[36].header, "[SRC VP1 USE]");
  EXPECT_EQ(table[69].header, "[SRC VP4 USE]");
  EXPECT_EQ(table[79].header, "[SRC VP4 SSPEED]");
  EXPECT_EQ(table[85].header, "[PROJECT NAME]");
  for (std::size_t i = 0; i < table.size(); ++i) {
    for (std::size_t j = i + 1; j < table.size(); ++j) {
      EXPECT_FALSE(EqualsIgnoreAsciiCase(table[i].header, table[j].header)) << table[i].header;
    }
  }
}

}  // namespace
}  // namespace tessel
