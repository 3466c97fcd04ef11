/*
 * Exercises the tab strip, drop-down list and list view, plus a dialog's multi-line edit and file
 * drops, through one dialog built from a five-control layout. The fixture builds the dialog on a
 * scripted host and looks up three controls by id. Each test drives them by their own calls, or by
 * simulated mouse, key and drag events after show(). SampleDialog records the ids that sent
 * SelChange and the path lists handed to OnDropFiles, so the tests check both what a control holds
 * and what reached the dialog.
 */
#include <gtest/gtest.h>

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTabBar>
#include <QTest>
#include <QUrl>
#include <array>

#include "dialogs/CommonControls.h"
#include "dialogs/Dialog.h"
#include "dialogs/testing/ScriptedHost.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestPrefix.h"

namespace tessel::dialogs {
namespace {

// Dialog::Find returns the first entry with a given id, so these must differ from each other and
// from IDOK, or a control would be hidden.
constexpr int kTabs = 100;
constexpr int kCombo = 101;
constexpr int kList = 102;
constexpr int kLines = 103;

// The drop-down list asks for 60 units of height, which the one-line test shows is not used. The
// OK button carries kDefault, so plain Enter in the multi-line edit runs IDOK.
constexpr std::array kControls = {
    ControlTemplate{kTabs, ControlKind::TabStrip, "", {4, 4, 200, 120}},
    ControlTemplate{kCombo, ControlKind::DropDownList, "", {10, 24, 100, 60}},
    ControlTemplate{kList, ControlKind::ListView, "", {10, 44, 180, 70}, kSingleSelection},
    ControlTemplate{kLines, ControlKind::Edit, "", {4, 128, 200, 24}, kMultiLine},
    ControlTemplate{IDOK, ControlKind::PushButton, "OK", {4, 156, 40, 14}, kDefault},
};
// Without kChild the dialog is a top-level window: it installs its application event filter and
// keeps Enter and Esc for itself.
constexpr DialogTemplate kLayout{901, "共通コントロール",     210,      176,
                                 8,   kCaption | kSystemMenu, kControls};

// Records the selection notifications and the dropped paths.
class SampleDialog final : public Dialog {
 public:
  // The id is captured by value, so each handler records its own control; the list view has no
  // SelChange handler.
  explicit SampleDialog(DialogHost& host) : Dialog(kLayout, host) {
    for (int id : {kTabs, kCombo}) {
      OnNotify(id, Notification::SelChange, [this, id] { notified.push_back(id); });
    }
  }
  std::vector<int> notified;
  // One entry per OnDropFiles call; a drop that yields no path adds nothing, because dropEvent
  // skips an empty list.
  std::vector<std::vector<std::string>> drops;

 protected:
  void OnDropFiles(const std::vector<std::string>& paths) override { drops.push_back(paths); }
};

// Members initialise in declaration order, so prompt exists before host and host before dialog;
// the references rely on Control finding each id as that type.
class CommonControlsTest : public ::testing::Test {
 protected:
  test::ScriptedPrompt prompt;
  ScriptedHost host{prompt};
  SampleDialog dialog{host};
  TabStrip& tabs = *dialog.Control<TabStrip>(kTabs);
  DropDownList& combo = *dialog.Control<DropDownList>(kCombo);
  ListView& list = *dialog.Control<ListView>(kList);
};

TEST_F(CommonControlsTest, OnlyTheUsersChoiceOfATabOrAnEntryNotifies) {
  tabs.InsertItem(0, "VC");
  tabs.InsertItem(1, "SH");
  EXPECT_EQ(combo.AddString("一"), 0);
  EXPECT_EQ(combo.AddString("二"), 1);
  tabs.SetCurSel(1);
  combo.SetCurSel(1);
  EXPECT_TRUE(dialog.notified.empty());
  EXPECT_EQ(tabs.CurSel(), 1);
  EXPECT_EQ(tabs.ItemText(0), "VC");

  // Shown so that the simulated click lands on a visible tab bar.
  dialog.show();
  QTabBar& bar = *tabs.findChild<QTabBar*>();
  QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(0).center());
  EXPECT_EQ(tabs.CurSel(), 0);
  // Up moves the current entry from 1 to 0 as a user choice, so QComboBox::activated fires and
  // kCombo is recorded after kTabs.
  QTest::keyClick(&combo, Qt::Key_Up);
  EXPECT_EQ(combo.CurSel(), 0);
  EXPECT_EQ(dialog.notified, (std::vector<int>{kTabs, kCombo}));
  EXPECT_EQ(dialog.ItemText(kCombo), "一");
  EXPECT_EQ(combo.String(1), "二");
  EXPECT_EQ(combo.String(2), "");

  // Position 5 is past the two entries, so the selection clears to -1; neither this nor
  // ResetContent adds a notification.
  combo.SetCurSel(5);
  EXPECT_EQ(combo.CurSel(), -1);
  combo.ResetContent();
  EXPECT_EQ(combo.Count(), 0);
  EXPECT_EQ(dialog.notified.size(), 2u);
}

// DropDownListClass fixes the height to the size hint, and setGeometry cannot exceed a fixed
// height; the width still comes from the layout.
TEST_F(CommonControlsTest, ADropDownListIsOneLineHighWhateverItsLayoutSays) {
  EXPECT_LT(combo.height(), dialog.ToPixels({0, 0, 100, 60}).height() / 2);
  EXPECT_EQ(combo.width(), dialog.ToPixels({0, 0, 100, 60}).width());
}

// Rows after the three inserts: "", "08800000", "0A000000", because the third insert at 0 shifts
// the other two down.
TEST_F(CommonControlsTest, AListViewHoldsColumnsAndRowsOfTexts) {
  EXPECT_EQ(list.InsertColumn(0, "Address", 60), 0);
  EXPECT_EQ(list.InsertColumn(5, "Section", 70), 1);  // past the end: appended
  EXPECT_EQ(list.ColumnHeading(1), "Section");
  EXPECT_EQ(list.ColumnWidth(0), 60);
  EXPECT_EQ(list.InsertItem(0, "08800000"), 0);
  EXPECT_EQ(list.InsertItem(list.ItemCount(), "0A000000"), 1);
  EXPECT_EQ(list.InsertItem(0, ""), 0);  // before the first
  list.SetItemText(1, 1, "P,C,D,B");
  list.SetItemText(7, 0, "nowhere");  // outside the rows: ignored
  EXPECT_EQ(list.ItemCount(), 3);
  EXPECT_EQ(list.ItemText(0, 0), "");
  EXPECT_EQ(list.ItemText(1, 0), "08800000");
  EXPECT_EQ(list.ItemText(1, 1), "P,C,D,B");
  EXPECT_EQ(list.ItemText(2, 1), "");
  EXPECT_EQ(list.ItemText(9, 0), "");

  // Deleting row 0 moves row 1 up; deleting column 0 leaves the second column's texts at column 0.
  list.DeleteItem(0);
  EXPECT_EQ(list.ItemText(0, 0), "08800000");
  list.DeleteColumn(0);
  EXPECT_EQ(list.ColumnCount(), 1);
  EXPECT_EQ(list.ItemText(0, 0), "P,C,D,B");
  list.DeleteAllItems();
  EXPECT_EQ(list.ItemCount(), 0);
  EXPECT_EQ(list.ColumnCount(), 1);  // the columns stay
  EXPECT_GT(list.ClientWidth(), 0);
  EXPECT_LE(list.ClientWidth(), list.width());
}

TEST_F(CommonControlsTest, OneRowIsSelectedAtATimeAndFullRowSelectHighlightsItsCells) {
  list.InsertColumn(0, "A", 50);
  list.InsertColumn(1, "B", 50);
  for (const char* text : {"r0", "r1", "r2"}) list.InsertItem(list.ItemCount(), text);
  EXPECT_EQ(list.SelectedItem(), -1);
  EXPECT_FALSE(list.showGrid());

  list.SetExtendedStyle(ListView::kFullRowSelect | ListView::kGridLines);
  EXPECT_TRUE(list.showGrid());
  dialog.show();
  // The user clicks the second column of row 2, then of row 1 with Ctrl held: one row only.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                    list.visualRect(list.model()->index(2, 1)).center());
  EXPECT_EQ(list.SelectedItem(), 2);
  EXPECT_TRUE(list.item(2, 0)->isSelected());
  // The layout gives kSingleSelection, so a Ctrl-click replaces the selection rather than adding a
  // row.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier,
                    list.visualRect(list.model()->index(1, 1)).center());
  EXPECT_EQ(list.SelectedItem(), 1);
  EXPECT_EQ(list.selectionModel()->selectedRows().size(), 1);

  list.SelectItem(0);
  EXPECT_EQ(list.SelectedItem(), 0);
  // Deleting the selected row leaves nothing selected; the other rows are not chosen in its place.
  list.DeleteItem(0);
  EXPECT_EQ(list.SelectedItem(), -1);
  // The user never edits a cell.
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {},
                     list.visualRect(list.model()->index(0, 0)).center());
  EXPECT_TRUE(list.findChildren<QLineEdit*>().isEmpty());
}

// Ctrl+End puts the cursor after "A", and Ctrl+Return inserts the break. Plain Return is ignored
// by the edit and reaches Dialog::keyPressEvent, which runs the default command. The registered
// IDOK handler replaces OnOK, so the dialog stays open for the Tab check.
TEST_F(CommonControlsTest, AMultiLineEditBreaksLinesOnCtrlEnterAndLeavesEnterToTheDialog) {
  std::vector<int> commands;
  dialog.OnCommand(IDOK, [&commands] { commands.push_back(IDOK); });
  dialog.SetItemText(kLines, "A");
  QWidget* lines = dialog.Item(kLines);
  dialog.show();
  dialog.FocusItem(kLines);
  QTest::keyClick(lines, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(lines, Qt::Key_Return, Qt::ControlModifier);
  QTest::keyClicks(lines, "B");
  EXPECT_EQ(dialog.ItemText(kLines), "A\nB");
  EXPECT_TRUE(commands.empty());
  QTest::keyClick(lines, Qt::Key_Return);
  EXPECT_EQ(commands, std::vector<int>{IDOK});
  EXPECT_EQ(dialog.ItemText(kLines), "A\nB");
  QTest::keyClick(lines, Qt::Key_Tab);
  EXPECT_NE(dialog.focusWidget(), lines);
}

// Drags `urls` (text/uri-list) over the dialog and drops them.
void Drop(Dialog& dialog, const QList<QUrl>& urls) {
  // The enter event is sent first, as a real drag does; the drop follows at the same point.
  QMimeData data;
  data.setUrls(urls);
  EXPECT_TRUE(data.hasFormat(QStringLiteral("text/uri-list")));
  QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&dialog, &enter);
  QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&dialog, &drop);
}

// The first drop keeps its two local files in order and skips the web URL. The second holds no
// local file, so dropEvent ignores it and drops keeps one entry.
TEST_F(CommonControlsTest, DroppedFilesArriveAsWindowsPathsInTheirOrder) {
  test::TestPrefix prefix;
  std::filesystem::create_directories(prefix.HostC("SDK/lib"));
  host.UseDrives(prefix.Drives());
  dialog.DragAcceptFiles(true);
  EXPECT_TRUE(dialog.acceptDrops());

  const QString lib = QString::fromStdString(prefix.HostC("SDK/lib").string());
  Drop(dialog, {QUrl::fromLocalFile(lib + QStringLiteral("/b.lib")),
                QUrl(QStringLiteral("https://example.com/x.lib")),  // not a local file
                QUrl::fromLocalFile(QStringLiteral("/usr/include"))});
  Drop(dialog, {QUrl(QStringLiteral("https://example.com/x.lib"))});
  ASSERT_EQ(dialog.drops.size(), 1u);
  EXPECT_EQ(dialog.drops[0], (std::vector<std::string>{"C:\\SDK\\lib\\b.lib", "Z:\\usr\\include"}));

  // A file that no drive reaches is left out.
  std::filesystem::remove(prefix.Root() / "dosdevices" / "z:");
  // With the z: entry removed and the drives read again, no drive reaches /usr/include. That drop
  // yields no path, so OnDropFiles is not called.
  host.UseDrives(prefix.Drives());
  Drop(dialog, {QUrl::fromLocalFile(QStringLiteral("/usr/include"))});
  EXPECT_EQ(dialog.drops.size(), 1u);
}

}  // namespace
}  // namespace tessel::dialogs
