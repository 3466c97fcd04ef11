// What a screen reader finds in every dialog: each focusable control that is shown, with
// its role, accessible name and description, read through Qt's accessibility interfaces
// (what the AT-SPI bridge hands to Orca).
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QMessageBox>
#include <QRadioButton>
#include <QToolButton>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/CommonControls.h"
#include "dialogs/MessageBox.h"
#include "dialogs/PropertySheet.h"
#include "dialogs/testing/ScriptedHost.h"
#include "platform/WineRegistry.h"
#include "res/ResourceIds.h"
#include "res/SheetLayouts.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/RegistryTestSupport.h"
#include "tests/support/ScriptedPrompt.h"
#include "ui/DetailSettingsDialog.h"
#include "ui/DisplayDialog.h"
#include "ui/EntryDialog.h"
#include "ui/ScreenAllocationDialog.h"
#include "ui/SectionEntryDialog.h"
#include "ui/VideoInputDialog.h"
#include "window/AboutDialog.h"
#include "window/Application.h"
#include "window/MainDialog.h"
#include "window/PreviewDialog.h"

namespace tessel {
namespace {

using dialogs::Dialog;
using dialogs::IDCANCEL;

// Turns a role into the short word used in the expected lists; any role not listed reads as "role"
// followed by its enum value, so an unexpected role shows up plainly in a failing comparison.
std::string RoleWord(QAccessible::Role role) {
  switch (role) {
    case QAccessible::EditableText:
      return "edit";
    case QAccessible::PushButton:
      return "button";
    case QAccessible::CheckBox:
      return "check";
    case QAccessible::RadioButton:
      return "radio";
    case QAccessible::ComboBox:
      return "combo";
    case QAccessible::PageTabList:
      return "tabs";
    case QAccessible::PageTab:
      return "tab";
    case QAccessible::Table:
      return "table";
    case QAccessible::Tree:
      return "tree";
    case QAccessible::List:
      return "list";
    case QAccessible::Client:
      return "pane";
    case QAccessible::StaticText:
      return "text";
    default:
      return "role" + std::to_string(static_cast<int>(role));
  }
}

// "role name" (and " / description" when there is one) of every focusable control that is
// shown, in the order of the accessible tree. Item views are one control each: their
// rows are read as the view's content.
std::vector<std::string> FocusableControls(QWidget& window) {
  std::vector<std::string> found;
  // The walk is held in a std::function so the lambda can call itself through the reference it
  // captures; it visits children in index order, which gives the order of the expected lists.
  const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
    for (int i = 0; i < node->childCount(); ++i) {
      QAccessibleInterface* child = node->child(i);
      // A null or invisible child is skipped together with everything below it, which is why a
      // page must be made active before it is read.
      if (!child || child->state().invisible) continue;
      // Only focusable nodes give a line, but non-focusable ones are still walked below, so the
      // controls inside a group box or a page are still found.
      if (child->state().focusable) {
        std::string line =
            RoleWord(child->role()) + " " + child->text(QAccessible::Name).toStdString();
        const QString description = child->text(QAccessible::Description);
        // For example, Name "設定..." with Description "映像表示" gives "button 設定... / 映像表示", which
        // tells apart the three identical buttons of the source page.
        if (!description.isEmpty()) line += " / " + description.toStdString();
        found.push_back(line);
      }
      // Tables, trees, lists and combo boxes are not entered, because their rows or entries would
      // otherwise add a line each; this keeps "table 詳細設定" a single line.
      const QAccessible::Role role = child->role();
      if (role != QAccessible::Table && role != QAccessible::Tree && role != QAccessible::List &&
          role != QAccessible::ComboBox) {
        walk(child);
      }
    }
  };
  // The walk starts at the window's own interface, which is not listed itself; only its
  // descendants give lines.
  walk(QAccessible::queryAccessibleInterface(&window));
  return found;
}

// The table's openers reach the fixture's program and host.
class AccessibilityTest : public ::testing::Test {
 public:
  AccessibilityTest() {
    files.AddDirectories("C:\\work");
    files.AddDirectories("C:\\SDK\\Users");
  }

  // Runs the program; `script` looks at the main dialog.
  void RunMain(const std::function<void(MainDialog&)>& script) {
    // The expectation is set before Run; the script closes the dialog it is handed with IDCANCEL
    // after looking, so the run can end.
    host.ExpectDialog([&](Dialog& d) {
      // The cast holds only if the dialog the application shows is the MainDialog.
      script(static_cast<MainDialog&>(d));
      d.EndDialog(IDCANCEL);
    });
    Application app(services, host);
    app.Run();
  }

  // Runs `dialog` through the scripted host, handing it shown to `look`.
  void RunModal(Dialog& dialog, const std::function<void(QWidget&)>& look) {
    // The same pattern works for any dialog: the look runs on the dialog the host hands over, then
    // IDCANCEL closes it so DoModal can return.
    host.ExpectDialog([&](Dialog& d) {
      look(d);
      d.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
  }

  test::MemoryFileSystem files;
  WineRegistry registry = test::RegistryWithSdk();
  RandomUuidSource uuids;
  // The registry, files and uuids are declared before services and host, which are built from
  // them, so they are constructed first; services gathers those three, and the host is built over
  // prompt.
  Services services{registry, files, uuids};
  test::ScriptedPrompt prompt;
  dialogs::ScriptedHost host{prompt};
};

// Each dialog, opened as the user meets it, and what a screen reader finds in it: one
// control per line, in the order of the tree (the layout's order).
struct DialogCase {
  // This label is shown by SCOPED_TRACE when the case fails.
  const char* dialog;
  // Opens the dialog the way the user would reach it and hands the shown window to the look it is
  // given.
  std::function<void(AccessibilityTest&, const std::function<void(QWidget&)>&)> open;
  // The expected lines, in the order the walk finds them.
  std::vector<std::string> controls;
};

using Look = std::function<void(QWidget&)>;

// Opens a dialog of class D, as its defaults make it, and hands it shown to `look`.
template <class D>
void Modal(AccessibilityTest& t, const Look& look) {
  // The dialog is built from the host alone, so only dialogs that need nothing set before opening
  // use this helper.
  D dialog(t.host);
  t.RunModal(dialog, look);
}

TEST_F(AccessibilityTest, EveryFocusableControlOfEveryDialogHasItsName) {
  const DialogCase cases[] = {
      {"main dialog",
       [](AccessibilityTest& t, const Look& look) { t.RunMain([&](MainDialog& d) { look(d); }); },
       {
           "edit 出力ディレクトリ名",
           "button ...",
           "edit プロジェクト名",
           "button 詳細",
           "button 作成",
           "button 終了",
           "check Visual Studio 2005 プロジェクト作成",
           "check HEW Ver9.0 プロジェクト作成",
           "check CMake プロジェクト作成 (MinGW-w64)",
           "check ソリューション/ワークスペース ディレクトリを作成する",
           "check 終了時にプロジェクトの設定を保存する",
           "pane Tessel2",
           "tabs ライブラリ",  // a tab bar reads as its current tab, then its tabs
           "tab ライブラリ",
           "tab ソースファイル",
           "radio デバイスID なし",
           "radio デバイスID あり",
           "check netstk.lib",
           "check busio.lib",
       }},
      {"source page",
       [](AccessibilityTest& t, const Look& look) {
         t.RunMain([&](MainDialog& d) {
           // Page 1 is made active first, because an inactive page is invisible and the walk would
           // skip it.
           d.sheet.SetActivePage(1);
           look(d.sheet.Page(1));
         });
       },
       {
           "check ソースファイル（main.c）作成",
           "check 画像処理システム初期化",
           "check 映像表示",
           "button 設定... / 映像表示",
           "check 映像入力",
           "button 設定... / 映像入力",
           "check 画面確保",
           "button 設定... / 画面確保",
       }},
      {"display settings",
       Modal<DisplayDialog>,
       {
           "edit X方向の表示サイズ",
           "edit Y方向の表示サイズ",
           "edit X方向の表示開始位置",
           "edit Y方向の表示開始位置",
           "combo 映像表示プレーン番号",
           "combo オーバレイ表示プレーン番号",
           "combo オーバレイ表示パレット番号",
           "button OK",
           "button キャンセル",
       }},
      {"video input (Qx530)",
       [](AccessibilityTest& t, const Look& look) {
         VideoInputDialog dialog(t.host, "Qx530");
         t.RunModal(dialog, look);
       },
       {
           "check ﾋﾞﾃﾞｵﾎﾟｰﾄ0 / 使用するﾋﾞﾃﾞｵﾎﾟｰﾄ",
           "check ﾋﾞﾃﾞｵﾎﾟｰﾄ1 / 使用するﾋﾞﾃﾞｵﾎﾟｰﾄ",
           "check ﾋﾞﾃﾞｵﾎﾟｰﾄ2 / 使用するﾋﾞﾃﾞｵﾎﾟｰﾄ",
           "check ﾋﾞﾃﾞｵﾎﾟｰﾄ3 / 使用するﾋﾞﾃﾞｵﾎﾟｰﾄ",
           "radio ﾋﾞﾃﾞｵﾎﾟｰﾄ0 / ﾃﾞﾌｫﾙﾄ ﾋﾞﾃﾞｵﾎﾟｰﾄ",
           "radio ﾋﾞﾃﾞｵﾎﾟｰﾄ1 / ﾃﾞﾌｫﾙﾄ ﾋﾞﾃﾞｵﾎﾟｰﾄ",
           "radio ﾋﾞﾃﾞｵﾎﾟｰﾄ2 / ﾃﾞﾌｫﾙﾄ ﾋﾞﾃﾞｵﾎﾟｰﾄ",
           "radio ﾋﾞﾃﾞｵﾎﾟｰﾄ3 / ﾃﾞﾌｫﾙﾄ ﾋﾞﾃﾞｵﾎﾟｰﾄ",
           "pane 映像入力設定",
           "tabs ﾋﾞﾃﾞｵﾎﾟｰﾄ0",
           "tab ﾋﾞﾃﾞｵﾎﾟｰﾄ0",
           "tab ﾋﾞﾃﾞｵﾎﾟｰﾄ1",
           "tab ﾋﾞﾃﾞｵﾎﾟｰﾄ2",
           "tab ﾋﾞﾃﾞｵﾎﾟｰﾄ3",
           "combo ｶﾒﾗﾀｲﾌﾟ",
           "combo ﾋﾞﾃﾞｵﾌﾚｰﾑｻｲｽﾞ",
           "combo ｲﾝﾀﾚｰｽﾓｰﾄﾞ",
           "check 遅延ｻｲｽﾞ設定",
           "edit H",
           "edit V",
           "check トリガ入力",
           "combo ﾓｰﾄﾞ",
           "check DIｽﾙｰ",
           "edit ｼｬｯﾀｽﾋﾟｰﾄﾞ",
           "button OK",
           "button キャンセル",
       }},
      {"screen allocation",
       Modal<ScreenAllocationDialog>,
       {
           "edit 確保画面数",
           "combo 画面ｻｲｽﾞ",
           "combo 画面属性",
           "button OK",
           "button キャンセル",
       }},
      {"detail settings",
       [](AccessibilityTest& t, const Look& look) {
         DetailSettingsDialog dialog(t.host);
         dialog.vcInclude = "C:\\SDK\\inc";
         t.RunModal(dialog, look);
       },
       {
           "pane 詳細設定",
           "tabs VC",
           "tab VC",
           "tab SH",
           "pane 詳細設定",
           "tabs コンパイラ",
           "tab コンパイラ",
           "tab リンカ",
           "combo 項目",
           "table 詳細設定",
           "button 追加",
           "button 編集",
           "button 削除",
           "button OK",
           "button キャンセル",
       }},
      {"entry",
       [](AccessibilityTest& t, const Look& look) {
         EntryDialog dialog(t.host);
         // The caption set here is what the expected list reads as the edit's accessible name.
         dialog.captionText = "インクルードパス";
         t.RunModal(dialog, look);
       },
       {
           "edit インクルードパス",
           "button OK",
           "button キャンセル",
       }},
      {"section entry",
       Modal<SectionEntryDialog>,
       {
           "edit アドレス（16進数）",
           "edit セクション",
           "button OK",
           "button キャンセル",
       }},
      {"about",
       [](AccessibilityTest& t, const Look& look) {
         t.RunMain([&](MainDialog& d) {
           // The About box is opened inside the main dialog's run, since it needs an owner and
           // takes its host from that owner.
           AboutDialog about(d);
           t.RunModal(about, look);
         });
       },
       {
           "button OK",
       }},
      {"message box with details",
       [](AccessibilityTest&, const Look& look) {
         // This message box is not run through the host: it has no parent, is shown with show()
         // and is looked at directly, so the fixture is not used.
         dialogs::MessageBoxDialog box(nullptr, "Tessel2", "上書きしますか？",
                                       MessageKind::QuestionOkCancel);
         // Setting detailed text adds Qt's own Show Details button, whose expected text comes from
         // QMessageBox::tr so it matches whatever translation Qt loads.
         box.setDetailedText(QStringLiteral("上書き main.c"));
         box.show();
         look(box);
       },
       {
           "text 上書きしますか？",
           "button OK",
           "button キャンセル",
           // Qt's own button, in the language of Qt's translation
           "button " + QMessageBox::tr("Show Details...").toStdString(),
       }},
      {"preview",
       [](AccessibilityTest& t, const Look& look) {
         t.RunMain([&](MainDialog& d) {
           // A project name is set before the preview is made; the preview is shown directly
           // rather than run modal, and the unique_ptr destroys it when the script returns.
           d.SetItemText(res::kProjectNameEdit, "Demo");
           const std::unique_ptr<PreviewDialog> preview = d.MakePreview();
           preview->show();
           look(*preview);
         });
       },
       {
           "pane 表示",
           "edit 内容",
           "tabs 内容",
           "tab 内容",
           "tab 差分",
           "tree 作成されるファイル",
       }},
  };
  for (const DialogCase& c : cases) {
    // found is filled only inside the look, so a case whose opener never calls it compares an
    // empty list and fails.
    SCOPED_TRACE(c.dialog);
    std::vector<std::string> found;
    c.open(*this, [&](QWidget& window) { found = FocusableControls(window); });
    EXPECT_EQ(found, c.controls);
  }
}

TEST_F(AccessibilityTest, PagesRadioGroupsAndArrowsAreNamedToo) {
  RunMain([&](MainDialog& d) {
    // The sheet's pages read as their tabs.
    for (int i = 0; i < d.sheet.PageCount(); ++i) {
      // Each page is made active before it is read, and its accessible name must match the text of
      // the tab at the same index.
      d.sheet.SetActivePage(i);
      QAccessibleInterface* page = QAccessible::queryAccessibleInterface(&d.sheet.Page(i));
      EXPECT_EQ(page->text(QAccessible::Name).toStdString(), d.sheet.TabControl().ItemText(i));
    }
    // A radio button is a member of the group drawn around it.
    auto* radio = d.sheet.Page(0).Control<QRadioButton>(res::libpage::kDeviceIdRadio);
    // The radio's accessible parent is the group box drawn around it, which must read as a
    // Grouping with the group's title as its name.
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(radio)->parent();
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    EXPECT_EQ(group->text(QAccessible::Name).toStdString(), "リモートコマンドAPI インタフェース");
  });

  // Up-down arrows say which way they count; a drop-down list keeps its entry as its value.
  DisplayDialog dialog(host);
  RunModal(dialog, [](QWidget& window) {
    // The cast is valid because RunModal hands the Dialog itself to the look.
    auto& d = static_cast<Dialog&>(window);
    auto* arrows = d.Control<dialogs::UpDownControl>(res::disp::kSizeXSpin);
    // The up and down arrows of the size spin control each have their own accessible interface and
    // name.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(arrows->UpArrow())
                  ->text(QAccessible::Name)
                  .toStdString(),
              "増やす");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(arrows->DownArrow())
                  ->text(QAccessible::Name)
                  .toStdString(),
              "減らす");
    auto* list = d.Control<dialogs::DropDownList>(res::disp::kPlaneList);
    QAccessibleInterface* combo = QAccessible::queryAccessibleInterface(list);
    // The combo's accessible value must be the list's current entry; the next check keeps this
    // from passing with two empty strings.
    EXPECT_EQ(combo->text(QAccessible::Value), list->currentText());
    EXPECT_FALSE(list->currentText().isEmpty());
  });
}

}  // namespace
}  // namespace tessel
