/*
 * Drives the whole program through Application, with a ScriptedHost and ScriptedPrompt over an
 * in-memory file system and a registry built from text. The tests cover start-up values, the close
 * and its save rules, browsing, generation runs, detail settings, menus and the keyboard. Each
 * test queues a script with ExpectDialog, which runs on the main dialog once it is open. The
 * prompt records every message shown and answers questions from a queue. Saved reads the settings
 * file back through code page 932. One test runs on a Wine-style prefix on disk with the host file
 * system.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <cstring>

#include "dialogs/CommonControls.h"
#include "dialogs/testing/ScriptedHost.h"
#include "generation/GenerationRun.h"
#include "generation/RunMessages.h"
#include "model/SdkEnvironment.h"
#include "model/SettingsFile.h"
#include "platform/Codepage.h"
#include "platform/HostFileSystem.h"
#include "platform/WineRegistry.h"
#include "res/ResourceIds.h"
#include "res/SheetLayouts.h"
#include "tests/support/FixedUuidSource.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/SystemWords.h"
#include "tests/support/TestPrefix.h"
#include "window/Application.h"
#include "window/MainDialog.h"

namespace tessel {
namespace {

using dialogs::Dialog;
using dialogs::IDCANCEL;
using dialogs::IDOK;
using dialogs::ScriptedHost;
using test::ShownMessage;

// The question CloseMainDialog asks when the save check box is clear.
constexpr const char* kSaveQuestion = "プロジェクトの設定を保存しますか？";
constexpr const char* kSettingsPath = "/work/Tessel2.ini";  // in the host working directory
// A settings file that loads nothing (no line is a known header), to see whether a close
// leaves it alone.
constexpr const char* kOldSettings = "[SOMETHING ELSE]\r\nvalue\r\n";

// A registry with the SDK key naming `product` and that product's subkey whose Path is C:\SDK; the
// first-start test expects the output directory C:\SDK\Users with it.
WineRegistry SdkRegistry(const std::string& product = "Qx530") {
  return WineRegistry::FromText(
      "WINE REGISTRY Version 2\n\n"
      "[Software\\\\SOLKARN\\\\TQ510SYS\\\\SDK] 1700000000\n"
      "\"Product\"=\"" +
      product +
      "\"\n\n"
      "[Software\\\\SOLKARN\\\\TQ510SYS\\\\SDK\\\\" +
      product +
      "] 1700000000\n"
      "\"Path\"=\"C:\\\\SDK\"\n");
}

// The program on an in-memory disk whose working directory is C:\work, with scripted
// message boxes and dialogs.
class MainDialogTest : public ::testing::Test {
 protected:
  // The program's working directory must exist on the in-memory disk; the first start shows it in
  // settings.appDir as "/work".
  MainDialogTest() { files.AddDirectories("C:\\work"); }

  // Runs the program; `script` drives the main dialog.
  void Run(std::function<void(MainDialog&)> script) {
    // The host calls the script with the opened main dialog, so the cast matches the dialog
    // Application::Run shows.
    host.ExpectDialog(
        [script = std::move(script)](Dialog& d) { script(static_cast<MainDialog&>(d)); });
    Application app(services, host);
    app.Run();
  }

  // The value line after `header` in the saved settings file; "(none)" without one.
  std::string Saved(const std::string& header) const {
    // The file is stored in code page 932; converting it makes comparisons with UTF-8 literals
    // possible.
    const std::string text = Cp932ToUtf8(files.Contents(kSettingsPath));
    const auto at = text.find(header + "\r\n");
    if (at == std::string::npos) return "(none)";
    // The +2 skips the CRLF after the header. For "[OUTPUT DIR]" (12 bytes) found at 0, the value
    // starts at 14; with no later CRLF, find returns npos and substr takes the rest of the text.
    const auto start = at + header.size() + 2;
    return text.substr(start, text.find("\r\n", start) - start);
  }

  WineRegistry registry = SdkRegistry();
  test::MemoryFileSystem files;
  // A fixed UUID makes the generated project GUID predictable:
  // {12345678-9ABC-DEF0-0102-030405060708}.
  test::FixedUuidSource uuids{Uuid{0x12345678, 0x9ABC, 0xDEF0, {1, 2, 3, 4, 5, 6, 7, 8}}};
  // Tests that assign a new `registry` before Run rely on services seeing that new value, not the
  // one built here.
  Services services{registry, files, uuids};
  test::ScriptedPrompt prompt;
  ScriptedHost host{prompt};
};

// No settings file exists, so the dialog shows the defaults, and the project name starts selected
// and focused.
TEST_F(MainDialogTest, FirstStartShowsTheDefaultsWithTheProjectNameSelectedAndFocused) {
  Run([](MainDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Tessel2"));
    EXPECT_EQ(d.ItemText(res::kOutputDirEdit), "C:\\SDK\\Users");
    EXPECT_EQ(d.ItemText(res::kProjectNameEdit), "Project");
    EXPECT_EQ(d.Control<QLineEdit>(res::kProjectNameEdit)->selectedText(),
              QStringLiteral("Project"));
    EXPECT_EQ(d.focusWidget(), d.Item(res::kProjectNameEdit));
    EXPECT_EQ(d.IsChecked(res::kProjectVcCheck), 1);
    EXPECT_EQ(d.IsChecked(res::kProjectHewCheck), 1);
    EXPECT_EQ(d.IsChecked(res::kProjectCmakeCheck), 0);
    EXPECT_EQ(d.IsChecked(res::kCreateSlnCheck), 0);
    EXPECT_EQ(d.IsChecked(res::kSaveOnExitCheck), 1);
    EXPECT_EQ(d.settings.appDir, "/work");
    EXPECT_EQ(d.WorkingOptions(), d.settings.options);
    EXPECT_EQ(d.WorkingOptions().allocNum, 4);
    EXPECT_FALSE(d.windowIcon().isNull());
    d.EndDialog(IDCANCEL);
  });
  // A clean start shows no message at all.
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(MainDialogTest, TheSettingsFileOverridesTheDefaultsAtStartUp) {
  // Written in code page 932, as the program reads it, so the Japanese project name survives the
  // load.
  ASSERT_TRUE(files.WriteHostFile(kSettingsPath,
                                  Utf8ToCp932("[QX_PRODUCT]\r\nQx530\r\n[PROJECT NAME]\r\n表示\r\n"
                                              "[CREATE SLN]\r\n1\r\n[PROJECT CMAKE]\r\n1\r\n"
                                              "[OUTPUT DIR]\r\nC:\\Out\r\n")));
  Run([](MainDialog& d) {
    EXPECT_EQ(d.ItemText(res::kProjectNameEdit), "表示");
    EXPECT_EQ(d.ItemText(res::kOutputDirEdit), "C:\\Out");
    EXPECT_EQ(d.IsChecked(res::kCreateSlnCheck), 1);
    EXPECT_EQ(d.IsChecked(res::kProjectCmakeCheck), 1);
    d.EndDialog(IDCANCEL);
  });
}

// Every way of closing runs CloseMainDialog; res::kSaveOnExitCheck decides whether to ask.
TEST_F(MainDialogTest, ClosingSavesWithoutAQuestionOrAsksWhenCheckBox1045IsOff) {
  enum Close { Button, Escape, CloseBox };
  struct Case {
    const char* what;
    bool saveOnExit;
    Close close;
    std::deque<MessageAnswer> answers;
    bool asked;
    bool saved;
  };
  // Each case picks one way of closing; with the check box clear, the queued answer decides the
  // save.
  const Case cases[] = {
      {"1045 on, the 終了 button", true, Button, {}, false, true},
      {"1045 off, Esc, Yes", false, Escape, {MessageAnswer::Yes}, true, true},
      {"1045 off, the close box, No", false, CloseBox, {MessageAnswer::No}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The unreadable file is put back each round, so a save is seen as a change and no save as the
    // old bytes.
    ASSERT_TRUE(files.WriteHostFile(kSettingsPath, kOldSettings));
    // Replaces the prompt, so each case starts with its own answers and an empty record of shown
    // messages.
    prompt = test::ScriptedPrompt(c.answers);
    Run([&c](MainDialog& d) {
      d.SetItemText(res::kProjectNameEdit, "Changed");  // not saved: no run took it
      // The box starts checked, so one click clears it.
      if (!c.saveOnExit) d.Control<QCheckBox>(res::kSaveOnExitCheck)->click();
      if (c.close == Button) d.Control<QPushButton>(IDCANCEL)->click();
      if (c.close == Escape) QTest::keyClick(d.Item(res::kProjectNameEdit), Qt::Key_Escape);
      if (c.close == CloseBox) d.close();
      EXPECT_TRUE(d.Ended());
    });
    const std::vector<ShownMessage> question = {{kSaveQuestion, MessageKind::QuestionYesNo}};
    EXPECT_EQ(prompt.shown, c.asked ? question : std::vector<ShownMessage>{});
    if (c.saved) {
      EXPECT_EQ(Saved("[QX_PRODUCT]"), "Qx530");
      EXPECT_EQ(Saved("[PROJECT NAME]"), "Project");
    } else {
      // Answering No leaves the old file byte for byte.
      EXPECT_EQ(files.Contents(kSettingsPath), kOldSettings);
    }
    // The host's runs pile up across cases, so only the last one belongs to this case.
    EXPECT_EQ(host.runs.back(), (ScriptedHost::Run{res::kMainDialog, IDCANCEL}));
  }
}

TEST_F(MainDialogTest, AFailedSaveAtClosingSaysWhyAndTheProgramEnds) {
  // Writes to the settings path fail with the file system's injected error, whose system wording
  // ends the expected message.
  files.FailWritesTo(kSettingsPath);
  Run([](MainDialog& d) { d.Command(IDCANCEL); });
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].kind, MessageKind::Error);
  EXPECT_EQ(prompt.shown[0].text, "設定ファイルの保存に失敗しました。\nファイル " +
                                      std::string(kSettingsPath) + " に書き込めません：" +
                                      test::SystemWords(test::MemoryFileSystem::kInjectedError));
  // The failed save still ends the main dialog with IDCANCEL and nothing else runs.
  EXPECT_EQ(host.runs, (std::vector<ScriptedHost::Run>{{res::kMainDialog, IDCANCEL}}));
}

// The close saves only over a file this start read completely, and never writes what would
// read back as something else: otherwise it says why and the file stays as it was.
TEST_F(MainDialogTest, TheCloseSavesNothingThatWouldLoseOrChangeWhatTheUserWrote) {
  using namespace std::string_literals;
  struct Case {
    std::string what;
    std::string file;                       // the settings file at start
    std::function<void(MainDialog&)> edit;  // what the session changes
    std::string reasonStart, reasonEnd;     // the reason shown under the heading
    std::string startNote;                  // what the start said of the file, if anything
  };
  const std::string notRead =
      "\"/work/Tessel2.ini\" は今回の起動で読み込んだ設定ファイルではないため、置き換えません！";
  const std::string ignored =
      "設定ファイル \"/work/Tessel2.ini\" を読み込めませんでした。既定の設定を使用します。";
  // Each case gives a reason to refuse the save: the first two from the file at start, the third
  // from a value the session adds.
  const Case cases[] = {
      {"a NUL byte in a value", "[PROJECT NAME]\r\nA\0B\r\n"s, [](MainDialog&) {}, notRead, notRead,
       ignored + "\n項目 [PROJECT NAME] の値に制御文字 U+0000 があります！"},
      {"over the size bound", std::string(kSettingsFileSizeLimit + 1, '\n'), [](MainDialog&) {},
       notRead, notRead, ignored},
      {"a character code page 932 lacks", kOldSettings,
       [](MainDialog& d) { d.settings.vcDefine += ";😀"; }, "項目 [VC DEFINE] の値 \"",
       "にはコードページ 932 で表せない文字 \"😀\" があります！", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(files.WriteHostFile(kSettingsPath, c.file));
    prompt.shown.clear();
    Run([&c](MainDialog& d) {
      c.edit(d);
      d.Command(IDCANCEL);
    });
    // The start says that it did not use the file; the close, why it does not replace it.
    const std::size_t startNotes = c.startNote.empty() ? 0 : 1;
    ASSERT_EQ(prompt.shown.size(), startNotes + 1);
    if (startNotes == 1) {
      EXPECT_EQ(prompt.shown[0], (ShownMessage{c.startNote, MessageKind::Information}));
    }
    EXPECT_EQ(prompt.shown.back().kind, MessageKind::Error);
    const std::string& text = prompt.shown.back().text;
    EXPECT_TRUE(text.starts_with("設定ファイルの保存に失敗しました。\n" + c.reasonStart)) << text;
    EXPECT_TRUE(text.ends_with(c.reasonEnd)) << text;
    // The refused save leaves the file exactly as the case wrote it.
    EXPECT_TRUE(files.Contents(kSettingsPath) == c.file);
  }
}

TEST_F(MainDialogTest, WithoutAnSdkTheProgramSaysSoAndClosesWithoutTouchingTheSettingsFile) {
  // A registry with no SDK key makes the start fail.
  registry = WineRegistry::FromText("WINE REGISTRY Version 2\n");
  ASSERT_TRUE(files.WriteHostFile(kSettingsPath, kOldSettings));
  // Cleared after the test's own write, so the check below sees only the program's file accesses.
  files.log.clear();
  // No script: the close request posted while opening ends the dialog by itself.
  Application app(services, host);
  app.Run();
  EXPECT_EQ(prompt.shown, (std::vector<ShownMessage>{{kSdkReadFailedMessage, MessageKind::Error}}));
  EXPECT_EQ(host.runs, (std::vector<ScriptedHost::Run>{{res::kMainDialog, IDCANCEL}}));
  // The failed start neither reads nor writes any file.
  EXPECT_TRUE(files.log.empty());
  EXPECT_EQ(files.Contents(kSettingsPath), kOldSettings);
}

// Builds the dialog directly, not through Application, so that its fields can be inspected after
// DoModal returns.
TEST_F(MainDialogTest, AFailedStartDoesNotReadTheSettingsFile) {
  registry = WineRegistry::FromText("WINE REGISTRY Version 2\n");
  ASSERT_TRUE(files.WriteHostFile(kSettingsPath, "[PROJECT NAME]\r\nFromFile\r\n"));
  host.ExpectDialog([](Dialog&) { ADD_FAILURE() << "the dialog stayed open"; });
  MainDialog dialog(services, host);
  dialog.DoModal();
  // Both fields are still empty because the failed start returns before the settings file is
  // loaded and before the edits are filled.
  EXPECT_EQ(dialog.settings.projectName, "");
  EXPECT_EQ(dialog.settings.appDir, "");
  EXPECT_TRUE(dialog.closingOnError);
  EXPECT_EQ(dialog.ItemText(res::kProjectNameEdit), "");
}

// The output directory that is saved is the one the last run (or the load) took, never
// the text typed or browsed since.
TEST_F(MainDialogTest, TheSavedOutputDirIsTheOneTakenBeforeTheLastBrowse) {
  struct Case {
    const char* what;
    bool browse;
    std::optional<std::string> chosen;
    std::string edit;   // res::kOutputDirEdit afterwards
    std::string saved;  // "[OUTPUT DIR]" in the file
  };
  // First case: nothing collects the typed text, so the SDK default is saved. Second: the browse
  // took the typed text into the record before opening. Third: the chosen folder reaches only the
  // edit, so the typed text is saved.
  const Case cases[] = {
      {"typed, no browse, no run", false, std::nullopt, "C:\\Typed", "C:\\SDK\\Users"},
      {"typed, browse cancelled", true, std::nullopt, "C:\\Typed", "C:\\Typed"},
      {"typed, then a folder browsed", true, "C:\\Chosen", "C:\\Chosen", "C:\\Typed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.folderRequests.clear();
    // Queues the folder dialog's answer, a folder or a cancel, for the next browse.
    if (c.browse) host.AnswerFolder(c.chosen);
    Run([&c](MainDialog& d) {
      d.SetItemText(res::kOutputDirEdit, "C:\\Typed");
      if (c.browse) d.Control<QPushButton>(res::kBrowseButton)->click();
      EXPECT_EQ(d.ItemText(res::kOutputDirEdit), c.edit);
      d.Command(IDCANCEL);
    });
    EXPECT_EQ(Saved("[OUTPUT DIR]"), c.saved);
    if (c.browse) {
      EXPECT_EQ(host.folderRequests, (std::vector<ScriptedHost::FolderRequest>{
                                         {"出力ディレクトリを選択してください。", "C:\\Typed"}}));
    }
  }
}

TEST_F(MainDialogTest, TheBrowserTakesTheCheckBoxesBeforeItOpens) {
  Run([](MainDialog& d) {
    // Both boxes start clear, so each click sets it to 1.
    d.Control<QCheckBox>(res::kCreateSlnCheck)->click();
    d.Control<QCheckBox>(res::kProjectCmakeCheck)->click();
    d.Command(res::kBrowseButton);
    EXPECT_EQ(d.settings.createSln, 1);
    EXPECT_EQ(d.settings.projectCmake, 1);
    d.EndDialog(IDCANCEL);
  });
}

TEST_F(MainDialogTest, EnterInEitherEditRunsAGeneration) {
  // The output directory must exist for the run to complete.
  files.AddDirectories("C:\\SDK\\Users");
  for (const int edit : {res::kProjectNameEdit, res::kOutputDirEdit}) {
    SCOPED_TRACE(edit);
    prompt.shown.clear();
    Run([edit](MainDialog& d) {
      d.SetItemText(res::kProjectNameEdit, "Demo");
      // The box starts checked, so the click clears it and the run reads projectHew 0.
      d.Control<QCheckBox>(res::kProjectHewCheck)->click();
      d.FocusItem(edit);
      // Return in an edit reaches command IDOK, a generation run, and the dialog stays open.
      QTest::keyClick(d.Item(edit), Qt::Key_Return);
      EXPECT_FALSE(d.Ended());
      EXPECT_EQ(d.settings.projectName, "Demo");
      EXPECT_EQ(d.settings.projectHew, 0);
      // The run put the fixed UUID into the record in braced text form.
      EXPECT_EQ(d.settings.projectGuidText, "{12345678-9ABC-DEF0-0102-030405060708}");
      d.EndDialog(IDCANCEL);
    });
    ASSERT_FALSE(prompt.shown.empty());
    EXPECT_EQ(prompt.shown.back(), (ShownMessage{"完了しました！", MessageKind::Information}));
    EXPECT_EQ(files.Kind("C:\\SDK\\Users\\Demo\\Demo.vcproj"), PathKind::File);
  }
}

TEST_F(MainDialogTest, TheCMakeCheckBoxAddsTheCMakeProjectToTheRun) {
  // The output directory must exist for the run to complete.
  files.AddDirectories("C:\\SDK\\Users");
  Run([](MainDialog& d) {
    d.SetItemText(res::kProjectNameEdit, "Demo");
    d.Control<QCheckBox>(res::kProjectCmakeCheck)->click();
    d.Control<QPushButton>(IDOK)->click();
    EXPECT_EQ(d.settings.projectCmake, 1);
    d.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(files.Kind("C:\\SDK\\Users\\Demo\\CMakeLists.txt"), PathKind::File);
  EXPECT_EQ(files.Kind("C:\\SDK\\Users\\Demo\\compile_commands.json"), PathKind::File);
}

// A regeneration whose new project file meets the user's edit of the same line: the
// completion box names the file and the .new beside it.
TEST_F(MainDialogTest, TheCompletionBoxListsTheConflictsOfARegeneration) {
  // The first run generates Demo.vcproj; the user then edits the line holding the definitions, and
  // the second run generates a different version of the same line.
  files.AddDirectories("C:\\SDK\\Users");
  const std::string vcproj = "C:\\SDK\\Users\\Demo\\Demo.vcproj";
  Run([&](MainDialog& d) {
    d.SetItemText(res::kProjectNameEdit, "Demo");
    d.Control<QCheckBox>(res::kProjectHewCheck)->click();
    d.Control<QPushButton>(IDOK)->click();
    // The user changes the definitions; the detail settings then add one.
    std::string text = files.Contents(vcproj);
    const auto at = text.find("_DEBUG;_CONSOLE");
    ASSERT_NE(at, std::string::npos);
    // Puts the user's own definition before _DEBUG in the generated file.
    text.insert(at, "MINE;");
    ASSERT_TRUE(files.WriteFile(vcproj, text));
    // The new definition makes the second run's line differ from the user's.
    d.settings.vcDefine += ";MORE";
    prompt.shown.clear();
    d.Control<QPushButton>(IDOK)->click();
    d.EndDialog(IDCANCEL);
  });
  // The second run first asks about overwriting the existing project, then reports completion with
  // the conflict list.
  ASSERT_EQ(prompt.shown.size(), 2u);  // the overwrite question, then the completion
  EXPECT_EQ(prompt.shown[1].text, std::string("完了しました！\n\n") + kConflictHeading +
                                      "\n  Demo.vcproj → Demo.vcproj.new");
  EXPECT_EQ(prompt.shown[1].kind, MessageKind::Information);
  // The user's file keeps the edit, and the regenerated text goes into the .new file beside it.
  EXPECT_NE(files.Contents(vcproj).find("MINE;_DEBUG"), std::string::npos);
  EXPECT_NE(files.Contents(vcproj + ".new").find(";MORE;_DEBUG"), std::string::npos);
}

// A run that stops for a name puts the focus on that edit with its text selected.
TEST_F(MainDialogTest, ARunStoppedForANameFocusesThatEditWithItsTextSelected) {
  struct Case {
    std::string outputDir;
    std::string projectName;
    int focus;
    std::string message;
  };
  // An empty output directory stops on its edit; an empty or invalid project name stops on the
  // name edit.
  const Case cases[] = {
      {"", "Demo", res::kOutputDirEdit, "出力ディレクトリ名を入力して下さい！"},
      {"C:\\Out", "", res::kProjectNameEdit, "プロジェクト名を入力して下さい！"},
      {"C:\\Out", "a/b", res::kProjectNameEdit,
       "プロジェクト名に使用できない文字が含まれています！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    prompt.shown.clear();
    Run([&c](MainDialog& d) {
      d.SetItemText(res::kOutputDirEdit, c.outputDir);
      d.SetItemText(res::kProjectNameEdit, c.projectName);
      // Start from the other edit, so that the stop has to move the focus.
      const int other =
          c.focus == res::kOutputDirEdit ? res::kProjectNameEdit : res::kOutputDirEdit;
      d.FocusItem(other);
      d.Control<QPushButton>(IDOK)->click();
      EXPECT_EQ(d.focusWidget(), d.Item(c.focus));
      // The whole text of the edit is selected.
      EXPECT_EQ(d.Control<QLineEdit>(c.focus)->selectedText().toStdString(),
                c.focus == res::kOutputDirEdit ? c.outputDir : c.projectName);
      d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(prompt.shown, (std::vector<ShownMessage>{{c.message, MessageKind::Error}}));
  }
}

TEST_F(MainDialogTest, TheAboutItemOfTheContextMenuOpensTheAboutBox) {
  // Preselects the About command as the answer to the next menu the host shows.
  host.ChooseMenu(res::kAboutCommand);
  Run([this](MainDialog& d) {
    host.ExpectDialog([](Dialog& about) {
      EXPECT_EQ(about.windowTitle(), QStringLiteral("Tessel2 のバージョン情報"));
      EXPECT_EQ(about.parentWidget()->windowTitle(), QStringLiteral("Tessel2"));
      QTest::keyClick(&about, Qt::Key_Return);
    });
    // A point near the bottom-left corner of the dialog, where the right click meets the dialog
    // itself.
    const QPoint background(4, d.height() - 4);
    QContextMenuEvent event(QContextMenuEvent::Mouse, background, d.mapToGlobal(background));
    QApplication::sendEvent(&d, &event);
    // The About box closes without closing the main dialog.
    EXPECT_FALSE(d.Ended());
    d.EndDialog(IDCANCEL);
  });
  ASSERT_EQ(host.menus.size(), 1u);
  const std::vector<dialogs::MenuItem>& menu = host.menus[0];
  // Initialize appends its three items after whatever the base puts in the menu: the separator,
  // the preview item and the About item.
  ASSERT_GE(menu.size(), 3u);
  EXPECT_TRUE(menu[menu.size() - 3].IsSeparator());
  EXPECT_EQ(menu[menu.size() - 2], (dialogs::MenuItem{res::kPreviewCommand, "プレビュー(&P)..."}));
  EXPECT_EQ(menu.back(), (dialogs::MenuItem{res::kAboutCommand, "About Tessel2(&A)..."}));
  // The About box ended first, so its run comes before the main dialog's.
  EXPECT_EQ(host.runs, (std::vector<ScriptedHost::Run>{{res::kAboutDialog, IDOK},
                                                       {res::kMainDialog, IDCANCEL}}));
}

// The detail dialog edits copies of the seven lists; only OK gives them back, and then
// the two library flags follow shLibrary.
TEST_F(MainDialogTest, DetailSettingsReplaceTheListsOnlyOnOk) {
  // Shows list `item` of a tab pair as the user's clicks would.
  const auto choose = [](Dialog& detail, int toolChain, int tool, int item) {
    // Each selection is followed by the SelChange command the detail dialog acts on, as a user's
    // click would bring it.
    detail.Control<dialogs::TabStrip>(res::kToolChainTab)->SetCurSel(toolChain);
    detail.Command(res::kToolChainTab, dialogs::Notification::SelChange);
    detail.Control<dialogs::TabStrip>(res::kToolTab)->SetCurSel(tool);
    detail.Command(res::kToolTab, dialogs::Notification::SelChange);
    detail.Control<dialogs::DropDownList>(res::kItemCombo)->SetCurSel(item);
    detail.Command(res::kItemCombo, dialogs::Notification::SelChange);
  };
  // The same edits run twice: once kept with OK, once discarded with Cancel.
  for (const int end : {IDOK, IDCANCEL}) {
    SCOPED_TRACE(end);
    Run([&](MainDialog& d) {
      // Turns on both onboard libraries, which puts netstk2.lib into shLibrary.
      d.SetOnboardLibraries(1, 1);
      const ProjectSettings before = d.settings;
      ASSERT_NE(before.shLibrary.find("netstk2.lib"), std::string::npos);
      // By hand: the network library's row goes, a define comes.
      host.ExpectDialog([&](Dialog& detail) {
        EXPECT_EQ(detail.parentWidget(), &d);
        // Shows the list that holds netstk2.lib and selects each of its rows that names that
        // library.
        choose(detail, 1, 1, 0);
        auto& view = *detail.Control<dialogs::ListView>(res::kEntryList);
        for (int row = 0; row < view.ItemCount(); ++row) {
          if (view.ItemText(row, 0).find("netstk2.lib") != std::string::npos) view.SelectItem(row);
        }
        detail.Command(res::kDeleteEntryButton);  // the question gets Yes
        // Shows the list whose new entry ends up appended to vcDefine.
        choose(detail, 0, 0, 1);
        // Script for the entry dialog opened by the add button: it types NEW and confirms.
        host.ExpectDialog([](Dialog& edit) {
          edit.SetItemText(res::kEntryEdit, "NEW");
          edit.Command(IDOK);
        });
        detail.Command(res::kAddEntryButton);
        detail.Command(end);
      });
      d.Control<QCheckBox>(res::kCreateSlnCheck)->click();
      d.Control<QPushButton>(res::kDetailButton)->click();
      EXPECT_EQ(d.settings.createSln, 1);  // collected first
      EXPECT_EQ(d.IsChecked(res::kCreateSlnCheck), 1);
      if (end == IDOK) {
        EXPECT_EQ(d.settings.shLibrary.find("netstk2.lib"), std::string::npos);
        EXPECT_NE(d.settings.shLibrary.find("busio2.lib"), std::string::npos);
        EXPECT_EQ(d.settings.vcDefine, before.vcDefine + ";NEW");
        // With netstk2.lib gone, useNetLib drops to 0; useUsbLib stays 1 because the product is
        // Qx530 and busio2.lib remains.
        EXPECT_EQ(d.settings.useNetLib, 0);
        EXPECT_EQ(d.settings.useUsbLib, 1);
      } else {
        EXPECT_EQ(d.settings.shLibrary, before.shLibrary);
        EXPECT_EQ(d.settings.vcDefine, before.vcDefine);
        EXPECT_EQ(d.settings.useNetLib, 1);
        EXPECT_EQ(d.settings.useUsbLib, 1);
      }
      EXPECT_EQ(d.settings.vcInclude, before.vcInclude);
      EXPECT_EQ(d.settings.shSection, before.shSection);
      d.EndDialog(IDCANCEL);
    });
    // Every queued script ran, so the detail and entry dialogs both opened.
    EXPECT_EQ(host.PendingScripts(), 0u);
  }
}

// The program as main() assembles it, on a Wine-style prefix on disk: start, generate,
// close, and find the project and the settings file on the host.
TEST(MainDialogOnPrefixTest, GeneratesAndSavesIntoThePrefix) {
  test::TestPrefix prefix;
  prefix.RegisterSdk("Qx530", "C:\\SDK");
  std::filesystem::create_directories(prefix.HostC("SDK/Users"));
  std::filesystem::create_directories(prefix.HostC("work"));
  const std::filesystem::path previous = std::filesystem::current_path();
  // The working directory becomes the prefix's C:\work, where the program places its settings
  // file; it is restored after the run.
  std::filesystem::current_path(prefix.HostC("work"));

  const WineRegistry registry = WineRegistry::FromFile(prefix.Root() / "system.reg");
  HostFileSystem files(prefix.Drives());
  // Random UUIDs are used, since nothing here checks the project GUID.
  RandomUuidSource uuids;
  const Services services{registry, files, uuids};
  test::ScriptedPrompt prompt;
  ScriptedHost host(prompt);
  host.ExpectDialog([](Dialog& d) {
    EXPECT_EQ(d.ItemText(res::kOutputDirEdit), "C:\\SDK\\Users");
    d.SetItemText(res::kProjectNameEdit, "Board");
    // Return in the name edit runs a generation into C:\SDK\Users\Board.
    QTest::keyClick(d.Item(res::kProjectNameEdit), Qt::Key_Return);
    d.Command(IDCANCEL);
  });
  Application app(services, host);
  app.Run();
  std::filesystem::current_path(previous);

  ASSERT_FALSE(prompt.shown.empty());
  EXPECT_EQ(prompt.shown.back().text, "完了しました！");
  EXPECT_TRUE(std::filesystem::is_regular_file(prefix.HostC("SDK/Users/Board/src/main.c")));
  // The save box is checked by default, so the close wrote the file, holding the name the run
  // took.
  const std::string ini = test::ReadBytes(prefix.HostC("work/Tessel2.ini"));
  EXPECT_NE(ini.find("[PROJECT NAME]\r\nBoard\r\n"), std::string::npos);
}

// The main dialog by keyboard alone: Shift+F10 or the Menu key reach About from any
// control but the two edits, which keep their own menu.
TEST_F(MainDialogTest, ShiftF10AndTheMenuKeyReachAboutFromAnyControlButTheEdits) {
  struct Case {
    const char* what;
    int focus;  // on the main dialog, or on the library page when `onPage`
    bool onPage;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool about;
  };
  // The first three cases reach the host's window menu; in the two edits the key opens the edit's
  // own menu instead.
  const Case cases[] = {
      {"Shift+F10 on a check box", res::kProjectVcCheck, false, Qt::Key_F10, Qt::ShiftModifier,
       true},
      {"the Menu key on 作成", IDOK, false, Qt::Key_Menu, Qt::NoModifier, true},
      {"Shift+F10 on a radio button of the sheet", res::libpage::kNoDeviceIdRadio, true,
       Qt::Key_F10, Qt::ShiftModifier, true},
      {"Shift+F10 in the project name", res::kProjectNameEdit, false, Qt::Key_F10,
       Qt::ShiftModifier, false},
      {"the Menu key in the output directory", res::kOutputDirEdit, false, Qt::Key_Menu,
       Qt::NoModifier, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.menus.clear();
    host.runs.clear();
    // The About answer is queued only when the window menu is expected, so any other menu would
    // take no answer.
    if (c.about) host.ChooseMenu(res::kAboutCommand);
    Run([&](MainDialog& d) {
      if (c.about) {
        host.ExpectDialog([](Dialog& about) { QTest::keyClick(&about, Qt::Key_Return); });
      }
      // The library page is a dialog of its own, so its radio button is reached through the page.
      Dialog& owner = c.onPage ? static_cast<Dialog&>(d.sheet.libPage) : d;
      owner.FocusItem(c.focus);
      QTest::keyClick(owner.Item(c.focus), c.key, c.modifiers);
      // An open QMenu popup means the edit's own context menu appeared; it is closed so that the
      // script can end.
      if (auto* editMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        EXPECT_FALSE(c.about);
        editMenu->close();
      } else {
        EXPECT_TRUE(c.about);
      }
      d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(host.menus.size(), c.about ? 1u : 0u);
    // When About was chosen, its run ended first; otherwise the main dialog's run is the only one.
    EXPECT_EQ(host.runs.front().layoutId, c.about ? res::kAboutDialog : res::kMainDialog);
    EXPECT_EQ(host.PendingScripts(), 0u);
  }
}

// The sheet's pages by keyboard from the main dialog's own controls, and the radio group
// of the library page entered at its checked button: Tab, then Space, leave the
// remote-command interface as the user chose it.
TEST_F(MainDialogTest, TheSheetIsWorkedByKeyboardWithoutChangingTheInterfaceOnTheWay) {
  Run([](MainDialog& d) {
    auto& tabs = d.sheet.TabControl();
    // Ctrl+Tab from the edit moves the sheet from page 0 to page 1 while the focus stays in the
    // edit.
    QTest::keyClick(d.Item(res::kProjectNameEdit), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(d.sheet.ActiveIndex(), 1);
    EXPECT_EQ(d.focusWidget(), d.Item(res::kProjectNameEdit));
    QTest::keyClick(d.Item(res::kProjectNameEdit), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(d.sheet.ActiveIndex(), 0);

    // Choosing this radio button sets boardSystem to 1 on the record through SetBoardSystem.
    d.sheet.libPage.Control<QAbstractButton>(res::libpage::kDeviceIdRadio)->click();
    ASSERT_EQ(d.settings.boardSystem, 1);
    auto* bar = tabs.findChild<QTabBar*>();
    bar->setFocus();
    // Tab from the tab bar enters the radio group at its checked button, so no other button is
    // checked on the way.
    QTest::keyClick(bar, Qt::Key_Tab);
    EXPECT_EQ(d.focusWidget(), d.sheet.libPage.Item(res::libpage::kDeviceIdRadio));
    // Space on the already checked button leaves boardSystem at 1.
    QTest::keyClick(d.focusWidget(), Qt::Key_Space);
    EXPECT_EQ(d.settings.boardSystem, 1);
    d.EndDialog(IDCANCEL);
  });
}

}  // namespace
}  // namespace tessel
