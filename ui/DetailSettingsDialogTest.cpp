/*
 * Drives DetailSettingsDialog as a user would, through a ScriptedHost that runs a queued script
 * whenever a modal dialog opens, and checks the seven strings it leaves behind. The fixture seeds
 * the lists the way a caller copies them from the record, and Run queues the main script and then
 * calls DoModal. Nested dialogs (entry, section, folder browser, file open) are answered by
 * scripts that must be queued before the click that opens them, because the host takes scripts in
 * order. The helpers click real tabs, choose items, press buttons and send drag-and-drop events,
 * then read back rows, headings and items.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QUrl>
#include <functional>
#include <optional>

#include "dialogs/CommonControls.h"
#include "dialogs/testing/ScriptedHost.h"
#include "res/ResourceIds.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestPrefix.h"
#include "ui/DetailSettingsDialog.h"

namespace tessel {
namespace {

using dialogs::Dialog;
using dialogs::DropDownList;
using dialogs::IDCANCEL;
using dialogs::IDOK;
using dialogs::ListView;
using dialogs::ScriptedHost;
using dialogs::TabStrip;

// --- Driving the dialog as a user would ------------------------------------------------

ListView& View(Dialog& d) { return *d.Control<ListView>(res::kEntryList); }

// The rows of the list view, each the texts of its columns joined by " : ".
std::vector<std::string> Rows(Dialog& d) {
  // Column 0 comes first and every further column is appended after " : ", so a section row for
  // "P,C,D,B(08800000)" reads "08800000 : P,C,D,B", and one with empty texts reads " : ".
  const ListView& view = View(d);
  std::vector<std::string> rows;
  for (int row = 0; row < view.ItemCount(); ++row) {
    std::string text = view.ItemText(row, 0);
    for (int column = 1; column < view.ColumnCount(); ++column) {
      text += " : " + view.ItemText(row, column);
    }
    rows.push_back(text);
  }
  return rows;
}

// The headings of the list view's columns, left to right; their count is the number of columns the
// chosen list shows.
std::vector<std::string> Headings(Dialog& d) {
  const ListView& view = View(d);
  std::vector<std::string> headings;
  for (int column = 0; column < view.ColumnCount(); ++column) {
    headings.push_back(view.ColumnHeading(column));
  }
  return headings;
}

// The strings the item list offers, in order, for the tab pair shown now.
std::vector<std::string> Items(Dialog& d) {
  const auto& items = *d.Control<DropDownList>(res::kItemCombo);
  std::vector<std::string> texts;
  for (int i = 0; i < items.Count(); ++i) texts.push_back(items.String(i));
  return texts;
}

// Clicks tab `index` of tab strip `id`.
void ClickTab(Dialog& d, int id, int index) {
  // A real mouse click at the tab's centre goes through the strip's own change handling rather
  // than setting the selection directly; the ASSERT stops the test if the click missed the tab.
  QTabBar& bar = *d.Item(id)->findChild<QTabBar*>();
  QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(index).center());
  ASSERT_EQ(d.Control<TabStrip>(id)->CurSel(), index);
}

// Chooses the tab pair (VC 0 / SH 1, コンパイラ 0 / リンカ 1) and then the item.
void Choose(Dialog& d, int toolChain, int tool, int item) {
  // The tool chain tab goes first and the tool tab second, because the pair decides which items
  // the item list holds; the item is chosen only after both.
  ClickTab(d, res::kToolChainTab, toolChain);
  ClickTab(d, res::kToolTab, tool);
  auto& items = *d.Control<DropDownList>(res::kItemCombo);
  // The choice is sent only when it changes the item, as a user who leaves the item alone sends
  // nothing.
  if (items.CurSel() != item) {
    items.SetCurSel(item);
    emit items.activated(item);  // what the user's choice sends
  }
}

// QPushButton::click emits the same clicked signal that a real press does.
void Click(Dialog& d, int id) { d.Control<QPushButton>(id)->click(); }

// Drags host files onto the dialog and drops them.
void Drop(Dialog& d, const std::vector<std::filesystem::path>& files) {
  // Host paths become file URLs, and both events are aimed at the centre of the entry list; the
  // enter event goes first, as in a real drag, so the dialog can accept it before the drop
  // arrives.
  QMimeData data;
  QList<QUrl> urls;
  for (const auto& file : files) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(file)));
  data.setUrls(urls);
  const QPoint at = d.ItemRect(res::kEntryList).center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&d, &enter);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&d, &drop);
}

class DetailSettingsDialogTest : public ::testing::Test {
 public:
  DetailSettingsDialogTest() {
    host.UseDrives(DriveMap("/nonexistent-prefix"));  // only Z:, which is /
    // Three VC define entries, an empty SH define list and one section entry; several tests check
    // these values after OK to show that a list was left alone.
    dialog.vcInclude = "C:\\SDK\\SDK\\VC\\inc";
    dialog.vcDefine = "WINVER=0x0501;_CRT_SECURE_NO_DEPRECATE;WIN32";
    dialog.vcLibrary = "C:\\SDK\\SDK\\VC\\lib\\qx500sgl.lib";
    dialog.shInclude = "C:\\SDK\\SDK\\SH\\inc";
    dialog.shDefine = "";
    dialog.shLibrary = "C:\\SDK\\SDK\\SH\\lib\\qxsys.lib";
    dialog.shSection = "P,C,D,B(08800000)";
  }

  // Runs the dialog through `script`, which ends it with OK unless it ends it itself.
  int Run(const std::function<void(DetailSettingsDialog&)>& script) {
    // The script runs while DoModal is waiting; if the script did not end the dialog, OK is sent,
    // so Run returns IDOK unless the script pressed Cancel itself.
    host.ExpectDialog([script](Dialog& d) {
      script(static_cast<DetailSettingsDialog&>(d));
      if (!d.Ended()) d.Command(IDOK);
    });
    return dialog.DoModal();
  }

  // The next entry dialog: records its caption and entry, then types `text` and presses
  // OK, or presses Cancel when there is no text.
  void AnswerEdit(std::optional<std::string> text) {
    // The caption and the prefilled entry are recorded before answering, so a test can tell which
    // list opened the dialog and whether it started empty (an add) or with the row's text (an
    // edit).
    host.ExpectDialog([this, text](Dialog& d) {
      editCaptions.push_back(d.windowTitle().toStdString());
      editEntries.push_back(d.ItemText(res::kEntryEdit));
      if (!text) return d.Command(IDCANCEL);
      d.SetItemText(res::kEntryEdit, *text);
      d.Command(IDOK);
    });
  }
  // The next section dialog, likewise, with the address and the section names.
  void AnswerSection(std::optional<std::pair<std::string, std::string>> texts) {
    host.ExpectDialog([this, texts](Dialog& d) {
      editCaptions.push_back(d.windowTitle().toStdString());
      // Recorded as "address : names", the same form Rows uses, so an empty section dialog is
      // recorded as " : ".
      editEntries.push_back(d.ItemText(res::kAddressEdit) + " : " + d.ItemText(res::kSectionEdit));
      if (!texts) return d.Command(IDCANCEL);
      d.SetItemText(res::kAddressEdit, texts->first);
      d.SetItemText(res::kSectionEdit, texts->second);
      d.Command(IDOK);
    });
  }

  // Members are built in declaration order: the prompt before the host that is built from it, and
  // the host before the dialog that is built from it.
  test::ScriptedPrompt prompt;
  ScriptedHost host{prompt};
  DetailSettingsDialog dialog{host};
  // These accumulate across one test; the looping tests clear them for each case.
  std::vector<std::string> editCaptions;
  std::vector<std::string> editEntries;
};

// --- Opening and choosing a list -------------------------------------------------------

TEST_F(DetailSettingsDialogTest, OpensOnTheVcIncludeListUnderTheHeaderPath) {
  // At opening the single column is headed "Path", but choosing the same item again heads it
  // "Include Path", which the later checks show.
  dialog.vcInclude = "C:\\a;C:\\b";
  Run([](DetailSettingsDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("詳細設定"));
    EXPECT_EQ(d.Control<TabStrip>(res::kToolChainTab)->ItemText(1), "SH");
    EXPECT_EQ(d.Control<TabStrip>(res::kToolTab)->ItemText(1), "リンカ");
    EXPECT_EQ(Items(d),
              (std::vector<std::string>{"インクルードファイルディレクトリ", "マクロ定義"}));
    EXPECT_EQ(d.Control<DropDownList>(res::kItemCombo)->CurSel(), 0);
    EXPECT_EQ(Headings(d), std::vector<std::string>{"Path"});
    EXPECT_EQ(Rows(d), (std::vector<std::string>{"C:\\a", "C:\\b"}));
    const ListView& view = View(d);
    EXPECT_EQ(view.GetExtendedStyle(), ListView::kFullRowSelect | ListView::kGridLines);
    EXPECT_EQ(view.selectionMode(), QAbstractItemView::SingleSelection);
    // The measured width must be positive and match the client width, since the single column is
    // given all of it.
    EXPECT_GT(d.listWidth, 0);
    EXPECT_EQ(d.listWidth, view.ClientWidth());
    EXPECT_EQ(view.ColumnWidth(0), d.listWidth);
    EXPECT_TRUE(d.acceptDrops());
    // The item list is wide enough for its longest item.
    const QFontMetrics metrics(d.font());
    // The item list must be more than 20 pixels wider than the longest item's text.
    EXPECT_GT(d.ItemRect(res::kItemCombo).width(),
              metrics.horizontalAdvance(QStringLiteral("インクルードファイルディレクトリ")) + 20);

    // The same list again, under its own header.
    Choose(d, 0, 0, 1);
    EXPECT_EQ(Headings(d), std::vector<std::string>{"Define"});
    Choose(d, 0, 0, 0);
    EXPECT_EQ(Headings(d), std::vector<std::string>{"Include Path"});
    EXPECT_EQ(Rows(d), (std::vector<std::string>{"C:\\a", "C:\\b"}));
  });
}

// Every list by its tabs and item: the items offered, the headers and the rows.
TEST_F(DetailSettingsDialogTest, TheTabsAndTheItemChooseOneOfTheSevenLists) {
  // Each list holds one distinct entry, so the single row shows which list the tabs and item
  // chose; "S(A)" shows as "A : S".
  dialog.vcInclude = "vi";
  dialog.vcDefine = "vd";
  dialog.vcLibrary = "vl";
  dialog.shInclude = "si";
  dialog.shDefine = "sd";
  dialog.shLibrary = "sl";
  dialog.shSection = "S(A)";
  const std::vector<std::string> compilerItems = {"インクルードファイルディレクトリ", "マクロ定義"};
  struct Case {
    int toolChain, tool, item;
    std::vector<std::string> items;
    std::vector<std::string> headings;
    std::string row;
  };
  // The cases visit every list; the last returns to VC include to show that its heading is now
  // "Include Path" and no longer the "Path" shown at opening.
  const Case cases[] = {
      {0, 0, 1, compilerItems, {"Define"}, "vd"},
      {0, 1, 0, {"ライブラリファイル"}, {"Library Path"}, "vl"},
      {1, 0, 0, compilerItems, {"Include Path"}, "si"},
      {1, 0, 1, compilerItems, {"Define"}, "sd"},
      {1, 1, 0, {"ライブラリファイル", "セクション"}, {"Library Path"}, "sl"},
      {1, 1, 1, {"ライブラリファイル", "セクション"}, {"Address", "Section"}, "A : S"},
      {0, 0, 0, compilerItems, {"Include Path"}, "vi"},  // no longer headed "Path"
  };
  Run([&](DetailSettingsDialog& d) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.row);
      Choose(d, c.toolChain, c.tool, c.item);
      EXPECT_EQ(Items(d), c.items);
      EXPECT_EQ(Headings(d), c.headings);
      EXPECT_EQ(Rows(d), std::vector<std::string>{c.row});
      const int columns = static_cast<int>(c.headings.size());
      for (int column = 0; column < columns; ++column) {
        // Columns share the list width by integer division: the section view's two columns each
        // get listWidth / 2, and a plain list's one column gets all of it.
        EXPECT_EQ(View(d).ColumnWidth(column), d.listWidth / columns);
      }
    }
  });
}

// Ctrl+Tab and Ctrl+PageDown choose the tabs nearest to the focus: the tool tabs from the
// list on their page, the tool chain tabs from their own strip.
TEST_F(DetailSettingsDialogTest, CtrlTabChoosesTheToolTabsFromTheListAndTheToolChainFromItsStrip) {
  // Ctrl+Tab from the list moves the tool tabs from コンパイラ to リンカ and keeps the focus on the list.
  // Ctrl+PageDown on the outer strip then switches to SH, and Ctrl+Shift+Tab from the item list
  // moves the tool tabs back to コンパイラ, showing SH include.
  Run([](DetailSettingsDialog& d) {
    d.FocusItem(res::kEntryList);
    QTest::keyClick(d.Item(res::kEntryList), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(d.Control<TabStrip>(res::kToolTab)->CurSel(), 1);
    EXPECT_EQ(d.Control<TabStrip>(res::kToolChainTab)->CurSel(), 0);
    EXPECT_EQ(Headings(d), std::vector<std::string>{"Library Path"});
    EXPECT_EQ(d.focusWidget(), d.Item(res::kEntryList));

    auto* outer = d.Item(res::kToolChainTab)->findChild<QTabBar*>();
    outer->setFocus();
    QTest::keyClick(outer, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(d.Control<TabStrip>(res::kToolChainTab)->CurSel(), 1);
    EXPECT_EQ(Items(d), (std::vector<std::string>{"ライブラリファイル", "セクション"}));
    QTest::keyClick(d.Item(res::kItemCombo), Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(d.Control<TabStrip>(res::kToolTab)->CurSel(), 0);
    EXPECT_EQ(Headings(d), std::vector<std::string>{"Include Path"});
  });
}

// Trace: SH/リンカ is set to item 1; VC/リンカ shows its only item 0; VC/コンパイラ is set to 1; SH/コンパイラ
// keeps 0. Returning to each pair restores its item, so lastItemIndex ends {1, 0, 0, 1} in the
// order VC/コンパイラ, VC/リンカ, SH/コンパイラ, SH/リンカ.
TEST_F(DetailSettingsDialogTest, TheItemIsRememberedPerTabPair) {
  Run([](DetailSettingsDialog& d) {
    Choose(d, 1, 1, 1);  // SH/リンカ: セクション
    EXPECT_EQ(Headings(d), (std::vector<std::string>{"Address", "Section"}));
    ClickTab(d, res::kToolChainTab, 0);  // VC/リンカ has one item only
    EXPECT_EQ(Headings(d), std::vector<std::string>{"Library Path"});
    ClickTab(d, res::kToolTab, 0);
    Choose(d, 0, 0, 1);                  // VC/コンパイラ: マクロ定義
    ClickTab(d, res::kToolChainTab, 1);  // SH/コンパイラ was never changed
    EXPECT_EQ(d.Control<DropDownList>(res::kItemCombo)->CurSel(), 0);
    EXPECT_EQ(Headings(d), std::vector<std::string>{"Include Path"});
    ClickTab(d, res::kToolTab, 1);  // SH/リンカ comes back with セクション
    EXPECT_EQ(d.Control<DropDownList>(res::kItemCombo)->CurSel(), 1);
    EXPECT_EQ(Rows(d), std::vector<std::string>{"08800000 : P,C,D,B"});
    ClickTab(d, res::kToolChainTab, 0);
    ClickTab(d, res::kToolTab, 0);
    EXPECT_EQ(Headings(d), std::vector<std::string>{"Define"});
    EXPECT_EQ(d.lastItemIndex, (std::array<int, 4>{1, 0, 0, 1}));
  });
}

// --- List strings ----------------------------------------------------------------------

// How a list string is shown, and what a change makes of it.
TEST_F(DetailSettingsDialogTest, ListStringsAreShownAsRowsAndRebuiltFromThem) {
  // The drive map names host /usr/include this way, so the browse answer and the drop of
  // /usr/include must both end in this text.
  const std::string folder = "Z:\\usr\\include";
  struct Case {
    const char* what;
    int toolChain, tool, item;
    // A pointer to member picks the string that is seeded before the dialog opens and checked
    // after OK.
    std::string DetailSettingsDialog::*list;
    std::string text;
    std::vector<std::string> rows;
    std::function<void(DetailSettingsDialogTest&, DetailSettingsDialog&)> change;
    std::string after;
  };
  // Selects the row and presses Delete; the stored string is rebuilt from the rows that are left.
  const auto deleteRow = [](int row) {
    return [row](DetailSettingsDialogTest&, DetailSettingsDialog& d) {
      View(d).SelectItem(row);
      Click(d, res::kDeleteEntryButton);
    };
  };
  const auto addDefine = [](DetailSettingsDialogTest& t, DetailSettingsDialog& d) {
    t.AnswerEdit("x");
    Click(d, res::kAddEntryButton);
  };
  // Queues the folder browser's answer before the click that opens it.
  const auto browseAdd = [&](DetailSettingsDialogTest& t, DetailSettingsDialog& d) {
    t.host.AnswerFolder(folder);
    Click(d, res::kAddEntryButton);
  };
  const auto dropFolder = [](DetailSettingsDialogTest&, DetailSettingsDialog& d) {
    Drop(d, {"/usr/include"});
  };
  const auto addSection = [](DetailSettingsDialogTest& t, DetailSettingsDialog& d) {
    t.AnswerSection(std::pair{"3", "R"});
    Click(d, res::kAddEntryButton);
  };
  // Expected results: a middle empty entry shows as an empty row, and a trailing ';' shows no row.
  // After a trailing ';', an add or a browse rebuilds the string from the one row, but a drop adds
  // a further separator, giving "a;;". ";" with no change stays ";" because nothing rebuilds it.
  // Section pieces lacking "(" with a later ")", such as "junk", "(" and ")", and text after ")",
  // are lost at the next rebuild.
  const Case cases[] = {
      {"an empty entry between two",
       0,
       0,
       1,
       &DetailSettingsDialog::vcDefine,
       "a;;b",
       {"a", "", "b"},
       deleteRow(1),
       "a;b"},
      {"a ';' at the end, then an add",
       0,
       0,
       1,
       &DetailSettingsDialog::vcDefine,
       "a;",
       {"a"},
       addDefine,
       "a;x"},
      {"a ';' at the end, then a browse",
       0,
       0,
       0,
       &DetailSettingsDialog::vcInclude,
       "a;",
       {"a"},
       browseAdd,
       "a;" + folder},
      {"a ';' at the end, then a drop",
       0,
       0,
       0,
       &DetailSettingsDialog::vcInclude,
       "a;",
       {"a"},
       dropFolder,
       "a;;" + folder},
      {"a ';' at the start",
       1,
       0,
       0,
       &DetailSettingsDialog::shInclude,
       ";a",
       {"", "a"},
       deleteRow(1),
       ""},
      {"a single ';'", 1, 1, 0, &DetailSettingsDialog::shLibrary, ";", {""}, nullptr, ";"},
      {"two sections",
       1,
       1,
       1,
       &DetailSettingsDialog::shSection,
       "P,C,D,B(08800000)|X,Y(0A000000)",
       {"08800000 : P,C,D,B", "0A000000 : X,Y"},
       deleteRow(0),
       "X,Y(0A000000)"},
      {"a piece without parentheses is not shown, and goes with the next change",
       1,
       1,
       1,
       &DetailSettingsDialog::shSection,
       "P(1)|junk|Q(2)|(|)",
       {"1 : P", "2 : Q"},
       addSection,
       "P(1)|Q(2)|R(3)"},
      {"text after ')' goes with the next change",
       1,
       1,
       1,
       &DetailSettingsDialog::shSection,
       "P(1)tail|Q(2)",
       {"1 : P", "2 : Q"},
       deleteRow(1),
       "P(1)"},
      {"a ')' before the '(' belongs to the names",
       1,
       1,
       1,
       &DetailSettingsDialog::shSection,
       "x)y(z)",
       {"z : x)y"},
       addSection,
       "x)y(z)|R(3)"},
      {"empty parentheses",
       1,
       1,
       1,
       &DetailSettingsDialog::shSection,
       "()",
       {" : "},
       deleteRow(0),
       ""},
  };
  // Each case gets a fresh dialog that shares the fixture's host, and ends with OK.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DetailSettingsDialog d(host);
    // The string is seeded before DoModal, as the caller copies it from the record.
    d.*c.list = c.text;
    host.ExpectDialog([&](Dialog& dialog) {
      auto& shown = static_cast<DetailSettingsDialog&>(dialog);
      Choose(shown, c.toolChain, c.tool, c.item);
      EXPECT_EQ(Rows(shown), c.rows);
      if (c.change) c.change(*this, shown);
      shown.Command(IDOK);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(d.*c.list, c.after);
    // No queued answer may be left over, so a change that did not open the dialog it queued for
    // fails here.
    EXPECT_EQ(host.PendingScripts(), 0u);
  }
}

// --- The buttons -----------------------------------------------------------------------

// Editing the first of two entries to empty text, list by list: the on-board define and
// library lists keep the entry. No file or folder dialog comes up for an edit.
TEST_F(DetailSettingsDialogTest,
       AnEntryEditedToEmptyTextIsEmptiedExceptOnTheOnboardDefinesAndLibraries) {
  // Each case seeds "a;b", edits the first row to empty text and checks the string after OK.
  struct Case {
    int toolChain, tool, item;
    std::string DetailSettingsDialog::*list;
    const char* caption;
    std::string after;
  };
  // An empty edit turns the row into an empty entry, giving ";b", except on the SH define and
  // library lists, where "a" stays.
  const Case cases[] = {
      {0, 0, 0, &DetailSettingsDialog::vcInclude, "インクルードファイルディレクトリ", ";b"},
      {0, 0, 1, &DetailSettingsDialog::vcDefine, "マクロ定義", ";b"},
      {0, 1, 0, &DetailSettingsDialog::vcLibrary, "ライブラリファイル", ";b"},
      {1, 0, 0, &DetailSettingsDialog::shInclude, "インクルードファイルディレクトリ", ";b"},
      {1, 0, 1, &DetailSettingsDialog::shDefine, "マクロ定義", "a;b"},
      {1, 1, 0, &DetailSettingsDialog::shLibrary, "ライブラリファイル", "a;b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption + std::string(" ") + c.after);
    DetailSettingsDialog d(host);
    d.*c.list = "a;b";
    editCaptions.clear();
    editEntries.clear();
    host.ExpectDialog([&](Dialog& dialog) {
      Choose(dialog, c.toolChain, c.tool, c.item);
      // With no row selected, Edit opens no dialog, so the captions and entries record exactly one
      // dialog per case.
      Click(dialog, res::kEditEntryButton);  // nothing selected: nothing happens
      View(dialog).SelectItem(0);
      AnswerEdit("");
      Click(dialog, res::kEditEntryButton);
      // The expected rows follow from the expected string: an emptied first row when the string is
      // ";b", the untouched "a" otherwise.
      EXPECT_EQ(Rows(dialog), (std::vector<std::string>{c.after == ";b" ? "" : "a", "b"}));
      dialog.Command(IDOK);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(d.*c.list, c.after);
    EXPECT_EQ(editCaptions, std::vector<std::string>{c.caption});
    EXPECT_EQ(editEntries, std::vector<std::string>{"a"});
  }
  // Edits on include and library lists still use the entry dialog, never a file or folder browser.
  EXPECT_TRUE(host.fileRequests.empty());
  EXPECT_TRUE(host.folderRequests.empty());
}

TEST_F(DetailSettingsDialogTest, AnEditedEntryReplacesItsRowAndCancelChangesNothing) {
  dialog.vcDefine = "A;B;C";
  Run([this](DetailSettingsDialog& d) {
    Choose(d, 0, 0, 1);
    View(d).SelectItem(1);
    // Cancel leaves both the string and the rows as they were.
    AnswerEdit(std::nullopt);
    Click(d, res::kEditEntryButton);
    EXPECT_EQ(d.vcDefine, "A;B;C");
    AnswerEdit("NEW=1");
    Click(d, res::kEditEntryButton);
    EXPECT_EQ(d.vcDefine, "A;NEW=1;C");
    // A line break typed into the entry separates entries, as ';' does; breaks at the
    // ends are dropped.
    AnswerEdit("\nX\r\nY\n");
    Click(d, res::kEditEntryButton);
    EXPECT_EQ(d.vcDefine, "A;X;Y;C");
    EXPECT_EQ(Rows(d), (std::vector<std::string>{"A", "X;Y", "C"}));
  });
  // The entry dialog opens with the selected row's text: "B" twice (the first edit was cancelled),
  // then "NEW=1".
  EXPECT_EQ(editEntries, (std::vector<std::string>{"B", "B", "NEW=1"}));
}

// Cancel, empty text and a lone line break each add nothing. "ONE;TWO" stays one row until the
// list is shown again, when it splits at ';'. A repeated entry is added again.
TEST_F(DetailSettingsDialogTest, AddingADefineTakesTheTextAsTypedUnlessItIsEmpty) {
  Run([this](DetailSettingsDialog& d) {
    Choose(d, 1, 0, 1);  // shDefine, empty
    AnswerEdit(std::nullopt);
    Click(d, res::kAddEntryButton);
    AnswerEdit("");
    Click(d, res::kAddEntryButton);
    AnswerEdit("\n");
    Click(d, res::kAddEntryButton);
    EXPECT_EQ(d.shDefine, "");
    EXPECT_TRUE(Rows(d).empty());
    AnswerEdit("ONE;TWO");
    Click(d, res::kAddEntryButton);
    AnswerEdit("ONE");  // the same entry again is no error
    Click(d, res::kAddEntryButton);
    EXPECT_EQ(d.shDefine, "ONE;TWO;ONE");
    EXPECT_EQ(Rows(d), (std::vector<std::string>{"ONE;TWO", "ONE"}));
    // Shown again, the ';' typed into the entry separates rows.
    Choose(d, 1, 0, 0);
    Choose(d, 1, 0, 1);
    EXPECT_EQ(Rows(d), (std::vector<std::string>{"ONE", "TWO", "ONE"}));
  });
  // All five adds open the entry dialog empty, under the item's name.
  EXPECT_EQ(editCaptions, std::vector<std::string>(5, "マクロ定義"));
  EXPECT_EQ(editEntries, std::vector<std::string>(5, ""));
}

// The browser starts at browsePath, which is empty at first and then holds the folder last chosen;
// a cancelled browse leaves it unchanged. The same start carries over to the SH include list.
TEST_F(DetailSettingsDialogTest,
       AnIncludeFolderIsAddedFromTheBrowserWhichStartsWhereTheLastOneEnded) {
  dialog.vcInclude = "";
  Run([this](DetailSettingsDialog& d) {
    host.AnswerFolder("C:\\SDK\\SDK\\VC\\inc");
    Click(d, res::kAddEntryButton);
    host.AnswerFolder(std::nullopt);
    Click(d, res::kAddEntryButton);
    Choose(d, 1, 0, 0);
    host.AnswerFolder("C:\\Work\\inc");
    Click(d, res::kAddEntryButton);
    EXPECT_EQ(Rows(d), (std::vector<std::string>{"C:\\SDK\\SDK\\SH\\inc", "C:\\Work\\inc"}));
    EXPECT_EQ(d.browsePath, "C:\\Work\\inc");
  });
  EXPECT_EQ(dialog.vcInclude, "C:\\SDK\\SDK\\VC\\inc");
  EXPECT_EQ(dialog.shInclude, "C:\\SDK\\SDK\\SH\\inc;C:\\Work\\inc");
  const std::string title = "インクルードファイルディレクトリを選択してください。";
  EXPECT_EQ(host.folderRequests,
            (std::vector<ScriptedHost::FolderRequest>{
                {title, ""}, {title, "C:\\SDK\\SDK\\VC\\inc"}, {title, "C:\\SDK\\SDK\\VC\\inc"}}));
}

// Library adds use the file-open dialog. The filter depends on the tool chain: VC offers *.lib,
// and SH offers *.lib and *.rel. Both use the default extension "lib".
TEST_F(DetailSettingsDialogTest, ALibraryIsAddedFromTheFileOpenDialogWithTheToolChainsFilter) {
  Run([this](DetailSettingsDialog& d) {
    Choose(d, 0, 1, 0);
    host.AnswerFile("C:\\Libs\\extra.lib");
    Click(d, res::kAddEntryButton);
    Choose(d, 1, 1, 0);
    host.AnswerFile(std::nullopt);
    Click(d, res::kAddEntryButton);
    host.AnswerFile("C:\\Libs\\board.rel");
    Click(d, res::kAddEntryButton);
  });
  EXPECT_EQ(dialog.vcLibrary, "C:\\SDK\\SDK\\VC\\lib\\qx500sgl.lib;C:\\Libs\\extra.lib");
  EXPECT_EQ(dialog.shLibrary, "C:\\SDK\\SDK\\SH\\lib\\qxsys.lib;C:\\Libs\\board.rel");
  // This local named host hides the fixture member, which is why the check below writes
  // this->host.
  const dialogs::FileOpenRequest host{"ﾗｲﾌﾞﾗﾘ ﾌｧｲﾙ (*.lib)|*.lib|全て (*.*)|*.*||", "lib", true};
  const dialogs::FileOpenRequest onboard{"ﾗｲﾌﾞﾗﾘ ﾌｧｲﾙ (*.lib;*.rel)|*.lib;*.rel|全て (*.*)|*.*||",
                                         "lib", true};
  EXPECT_EQ(this->host.fileRequests,
            (std::vector<dialogs::FileOpenRequest>{host, onboard, onboard}));
}

// An add needs both texts and Cancel adds nothing; line breaks are removed from each text, so
// "0A00\n0000" and "X,\nY" become "0A000000" and "X,Y". An edit accepts both texts empty, stored
// as "()" and shown as " : ".
TEST_F(DetailSettingsDialogTest, ASectionNeedsBothTextsToBeAddedButAnEditTakesThemEmpty) {
  dialog.shSection = "P,C,D,B(08800000)";
  Run([this](DetailSettingsDialog& d) {
    Choose(d, 1, 1, 1);
    AnswerSection(std::pair{"", "X"});
    Click(d, res::kAddEntryButton);
    AnswerSection(std::pair{"0A000000", ""});
    Click(d, res::kAddEntryButton);
    AnswerSection(std::nullopt);
    Click(d, res::kAddEntryButton);
    EXPECT_EQ(d.shSection, "P,C,D,B(08800000)");
    // Line breaks have no place in a section entry.
    AnswerSection(std::pair{"0A00\n0000", "X,\nY"});
    Click(d, res::kAddEntryButton);
    EXPECT_EQ(d.shSection, "P,C,D,B(08800000)|X,Y(0A000000)");

    View(d).SelectItem(0);
    AnswerSection(std::pair{"", ""});
    Click(d, res::kEditEntryButton);
    EXPECT_EQ(Rows(d), (std::vector<std::string>{" : ", "0A000000 : X,Y"}));
  });
  EXPECT_EQ(dialog.shSection, "()|X,Y(0A000000)");
  EXPECT_EQ(editCaptions, std::vector<std::string>(5, "セクション"));
  // The four add dialogs open empty; the edit opens with the selected row's address and names.
  EXPECT_EQ(editEntries,
            (std::vector<std::string>{" : ", " : ", " : ", " : ", "08800000 : P,C,D,B"}));
}

TEST_F(DetailSettingsDialogTest, DeletingAsksWithTheEntrysTextAndNoKeepsTheRow) {
  // Answers are used in order: No to the first question, Yes to the next two.
  prompt = test::ScriptedPrompt({MessageAnswer::No, MessageAnswer::Yes, MessageAnswer::Yes});
  dialog.vcLibrary = "C:\\a.lib;C:\\b.lib";
  dialog.shSection = "P(1)|Q(2)";
  Run([](DetailSettingsDialog& d) {
    Choose(d, 0, 1, 0);
    Click(d, res::kDeleteEntryButton);  // nothing selected: no question
    View(d).SelectItem(1);
    Click(d, res::kDeleteEntryButton);
    EXPECT_EQ(Rows(d), (std::vector<std::string>{"C:\\a.lib", "C:\\b.lib"}));
    Click(d, res::kDeleteEntryButton);
    EXPECT_EQ(Rows(d), std::vector<std::string>{"C:\\a.lib"});
    // After a delete no row is selected, so a second Delete would ask nothing.
    EXPECT_EQ(View(d).SelectedItem(), -1);
    Choose(d, 1, 1, 1);
    View(d).SelectItem(0);
    Click(d, res::kDeleteEntryButton);
  });
  EXPECT_EQ(dialog.vcLibrary, "C:\\a.lib");
  EXPECT_EQ(dialog.shSection, "Q(2)");
  // The question quotes the row's first column, which for a section row is its address, "1".
  EXPECT_EQ(prompt.shown, (std::vector<test::ShownMessage>{
                              {"\"C:\\b.lib\"を削除しますか？", MessageKind::QuestionYesNo},
                              {"\"C:\\b.lib\"を削除しますか？", MessageKind::QuestionYesNo},
                              {"\"1\"を削除しますか？", MessageKind::QuestionYesNo}}));
}

// --- Dropped files ---------------------------------------------------------------------

TEST_F(DetailSettingsDialogTest, OnlyTheFirstDroppedFileIsAddedAndOnlyToIncludeAndLibraryLists) {
  // TestPrefix provides host folders mapped to C:, so dropped files are named C:\SDK\....
  test::TestPrefix prefix;
  std::filesystem::create_directories(prefix.HostC("SDK/lib"));
  host.UseDrives(prefix.Drives());
  dialog.vcLibrary = "";
  const std::filesystem::path a = prefix.HostC("SDK/lib/a.lib");
  const std::filesystem::path b = prefix.HostC("SDK/lib/b.lib");
  Run([&](DetailSettingsDialog& d) {
    Choose(d, 0, 1, 0);
    // Only the first of the two dropped paths is added.
    Drop(d, {a, b});
    EXPECT_EQ(Rows(d), std::vector<std::string>{"C:\\SDK\\lib\\a.lib"});
    // A folder dropped on a library list is added as "C:\SDK" with no check that it is a file.
    Drop(d, {prefix.HostC("SDK")});  // a folder on a library list is taken as it is
    // SH/コンパイラ マクロ定義 and SH/リンカ セクション take no drops.
    for (const auto& [tool, list] : {std::pair{0, &DetailSettingsDialog::shDefine},
                                     std::pair{1, &DetailSettingsDialog::shSection}}) {
      Choose(d, 1, tool, 1);
      const std::string before = d.*list;
      const std::vector<std::string> rows = Rows(d);
      Drop(d, {a});
      EXPECT_EQ(d.*list, before);
      EXPECT_EQ(Rows(d), rows);
    }
    // A drop on vcDefine changes nothing, as the check of vcDefine after OK shows.
    Choose(d, 0, 0, 1);  // vcDefine
    Drop(d, {a});
    // A path longer than 255 bytes would have to be cut, naming another file.
    Choose(d, 1, 0, 0);
    // "C:\SDK\" is 7 bytes, so 250 x's give a 257-byte path, which is not added, and 248 x's give
    // 255 bytes, which is added to shInclude.
    Drop(d, {prefix.HostC("SDK/" + std::string(250, 'x'))});
    Drop(d, {prefix.HostC("SDK/" + std::string(248, 'x'))});
  });
  EXPECT_EQ(dialog.vcLibrary, "C:\\SDK\\lib\\a.lib;C:\\SDK");
  EXPECT_EQ(dialog.vcDefine, "WINVER=0x0501;_CRT_SECURE_NO_DEPRECATE;WIN32");
  EXPECT_EQ(dialog.shDefine, "");
  EXPECT_EQ(dialog.shSection, "P,C,D,B(08800000)");
  EXPECT_EQ(dialog.shInclude, "C:\\SDK\\SDK\\SH\\inc;C:\\SDK\\" + std::string(248, 'x'));
}

// The Cancel button and Escape both end the dialog with IDCANCEL, and Run then sends no OK.
TEST_F(DetailSettingsDialogTest, CancelEndsTheDialogWithCancel) {
  EXPECT_EQ(Run([](DetailSettingsDialog& d) { Click(d, IDCANCEL); }), IDCANCEL);
  EXPECT_EQ(Run([](DetailSettingsDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }), IDCANCEL);
}

}  // namespace
}  // namespace tessel
