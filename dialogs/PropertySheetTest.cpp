/*
 * Drives a PropertySheet holding two LoggingPages inside an outer Dialog, using real clicks and
 * key presses through Qt's test helpers. The fixture builds the outer dialog, both pages and the
 * sheet, and gives the outer OK and Cancel buttons handlers that write to a shared log. Open then
 * shows the outer dialog and creates the sheet in it. The pages write their Initialize calls and
 * their button's command to the same log, so each test reads the order of page creation and
 * command delivery from one vector. Focus, visibility and tab selection are checked on the widgets
 * themselves.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <array>

#include "dialogs/CommonControls.h"
#include "dialogs/PropertySheet.h"
#include "dialogs/testing/ScriptedHost.h"
#include "tests/support/ScriptedPrompt.h"

namespace tessel::dialogs {
namespace {

// The ids of the outer edit, the first page's edit and button, and the second page's check box;
// LoggingPage also takes kPageEdit or kPageCheck as its id_ to choose which value it exchanges.
constexpr int kOuterEdit = 100;
constexpr int kPageEdit = 200;
constexpr int kPageButton = 201;
constexpr int kPageCheck = 300;

// The outer dialog has a default OK button and a Cancel button, so Enter and Esc pressed inside a
// page have a target outside the sheet.
constexpr std::array kOuterControls = {
    ControlTemplate{kOuterEdit, ControlKind::Edit, "", {4, 4, 60, 12}},
    ControlTemplate{IDOK, ControlKind::PushButton, "作成", {70, 4, 40, 14}, kDefault},
    ControlTemplate{IDCANCEL, ControlKind::PushButton, "終了", {114, 4, 40, 14}},
};
// Unlike the pages' kChild layouts, the outer layout has a caption and a system menu.
constexpr DialogTemplate kOuterLayout{910,           "外側", 220, 200, 8, kCaption | kSystemMenu,
                                      kOuterControls};

constexpr std::array kFirstControls = {
    ControlTemplate{kPageEdit, ControlKind::Edit, "", {6, 6, 60, 12}},
    ControlTemplate{kPageButton, ControlKind::PushButton, "設定...", {70, 6, 40, 14}},
};
// The two page layouts differ in size, so the sheet must grow to fit the larger second page, not
// the first page it creates.
constexpr DialogTemplate kFirstLayout{911, "一枚目", 120, 40, 8, kChild, kFirstControls};

constexpr std::array kSecondControls = {
    ControlTemplate{kPageCheck, ControlKind::CheckBox, "チェック", {6, 6, 60, 10}},
};
constexpr DialogTemplate kSecondLayout{912, "二枚目", 160, 90, 8, kChild, kSecondControls};

// A page that logs its life and exchanges one value.
class LoggingPage final : public PropertyPage {
 public:
  // `id` selects the value the page exchanges; only the edit page wires its button, which logs
  // "button" so Enter on it can be told apart from the outer OK.
  LoggingPage(const DialogTemplate& layout, DialogHost& host, int id, std::vector<std::string>& log)
      : PropertyPage(layout, host), id_(id), log_(log) {
    if (id == kPageEdit) OnCommand(kPageButton, [this] { log_.push_back("button"); });
  }
  // The members exchanged with the controls: text with the edit, check with the check box;
  // refuseToLeave makes collecting fail, which keeps the page current.
  std::string text = "始め";
  int check = 1;
  bool refuseToLeave = false;

 protected:
  // Logs the caption before the base Initialize, so the log shows when each page is created: the
  // first at Create, the second when its tab is first chosen.
  bool Initialize() override {
    log_.push_back(std::string(Layout().caption) + " init");
    return PropertyPage::Initialize();
  }
  // Both the show and the collect exchanges pass through here; failing only while collecting
  // blocks leaving the page but still lets coming back show its members.
  void ExchangeValues(DataExchange& dx) override {
    if (id_ == kPageEdit) dx.Text(kPageEdit, text);
    if (id_ == kPageCheck) dx.Check(kPageCheck, check);
    if (refuseToLeave && dx.Collecting()) dx.Fail(id_);
  }

 private:
  int id_;
  std::vector<std::string>& log_;
};

class PropertySheetTest : public ::testing::Test {
 protected:
  PropertySheetTest() {
    // Both outer buttons log, so a test can see whether Enter or Esc in a page reached the outer
    // dialog.
    for (const int id : {IDOK, IDCANCEL}) {
      outer.OnCommand(id, [this, id] { log.push_back(id == IDOK ? "outer OK" : "outer Cancel"); });
    }
    // The pages are added before Create and in tab order: first is tab 0, second is tab 1.
    sheet.AddPage(first);
    sheet.AddPage(second);
  }
  // Creates the sheet inside the outer dialog, which is up with the focus on its edit.
  void Open() {
    outer.show();
    // The focus is placed before the sheet exists, so the first test can check that Create leaves
    // it where it was.
    outer.FocusItem(kOuterEdit);
    sheet.Create(&outer);
    // Create only sizes the sheet; this places it 24 dialog units down, below the outer edit and
    // buttons at 4 units.
    sheet.move(outer.ToPixels({4, 24, 0, 0}).topLeft());
  }
  void ClickTab(int index) {
    // Clicking the QTabBar inside the TabStrip makes the change come as the user's, through
    // onUserChange and OnTabChanged rather than SetActivePage.
    auto* bar = sheet.TabControl().findChild<QTabBar*>();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
  }

  // Members are built in this order: the host and the log before the dialogs that keep references
  // to them, and the pages before the sheet; they are destroyed in reverse, so the sheet's
  // destructor runs first and detaches the pages that are still alive.
  test::ScriptedPrompt prompt;
  ScriptedHost host{prompt};
  std::vector<std::string> log;
  Dialog outer{kOuterLayout, host};
  LoggingPage first{kFirstLayout, host, kPageEdit, log};
  LoggingPage second{kSecondLayout, host, kPageCheck, log};
  PropertySheet sheet;
};

TEST_F(PropertySheetTest, CreatesTheFirstPageNowAndTheOthersWhenTheirTabIsFirstChosen) {
  Open();
  EXPECT_EQ(sheet.TabControl().ItemText(0), "一枚目");
  EXPECT_EQ(sheet.TabControl().ItemText(1), "二枚目");
  EXPECT_EQ(sheet.ActiveIndex(), 0);
  EXPECT_EQ(log, std::vector<std::string>{"一枚目 init"});
  EXPECT_EQ(first.ItemText(kPageEdit), "始め");
  EXPECT_FALSE(second.Created());
  // The check box reads 0 although the member is 1, because the second page is not created yet and
  // nothing has shown the member.
  EXPECT_EQ(second.IsChecked(kPageCheck), 0);
  // Creating the sheet leaves the focus where the outer dialog put it.
  EXPECT_EQ(outer.focusWidget(), outer.Item(kOuterEdit));

  // Already 1 by default; set again to make clear that the checked box after the click comes from
  // the member when the page is first created.
  second.check = 1;
  ClickTab(1);
  EXPECT_EQ(sheet.ActiveIndex(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"一枚目 init", "二枚目 init"}));
  EXPECT_EQ(second.IsChecked(kPageCheck), 1);
  EXPECT_TRUE(second.isVisible());
  EXPECT_FALSE(first.isVisible());
}

TEST_F(PropertySheetTest, TheSheetHoldsTheLargestPageInsideItsTabStrip) {
  Open();
  const TabStrip& tabs = sheet.TabControl();
  // DisplayRect is in the strip's own coordinates; translated by the strip's position, it is in
  // the sheet's coordinates, like the pages' geometry.
  const QRect area = tabs.DisplayRect().translated(tabs.pos());
  for (const LoggingPage* page : {&first, &second}) {
    EXPECT_TRUE(area.contains(page->geometry())) << page->Layout().caption;
  }
  EXPECT_TRUE(sheet.rect().contains(tabs.geometry()));
  // Positive offsets show that kSheetMargin, converted to pixels, was applied around the strip.
  EXPECT_GT(tabs.x(), 0);
  EXPECT_GT(tabs.y(), 0);
}

TEST_F(PropertySheetTest, LeavingAPageCollectsItAndComingBackShowsItsMembers) {
  Open();
  // The text goes into the control, not the member, so only the collect on leaving can carry it
  // into first.text.
  first.Control<QLineEdit>(kPageEdit)->setText("打鍵");
  ClickTab(1);
  EXPECT_EQ(first.text, "打鍵");
  // A member changed while its page is hidden appears only when the page becomes current again,
  // through OnSetActive.
  first.text = "外から";
  ClickTab(0);
  EXPECT_EQ(first.ItemText(kPageEdit), "外から");

  // A page that refuses its values stays current.
  first.refuseToLeave = true;
  // The click moves the strip's selection, but OnTabChanged puts it back and SetActivePage fails
  // in OnKillActive, so both the index and the strip stay at 0.
  ClickTab(1);
  EXPECT_EQ(sheet.ActiveIndex(), 0);
  EXPECT_EQ(sheet.TabControl().CurSel(), 0);
  EXPECT_FALSE(sheet.SetActivePage(1));
  first.refuseToLeave = false;
  EXPECT_TRUE(sheet.SetActivePage(1));
  EXPECT_EQ(sheet.ActiveIndex(), 1);
}

TEST_F(PropertySheetTest, KeysInAPageGoToTheOuterDialogExceptEnterOnThePagesOwnButton) {
  Open();
  // Enter and Esc in the page's edit reach the outer OK and Cancel, logged in that order; Enter
  // with the page's own button focused runs that button instead.
  QTest::keyClick(first.Item(kPageEdit), Qt::Key_Return);
  QTest::keyClick(first.Item(kPageEdit), Qt::Key_Escape);
  first.FocusItem(kPageButton);
  QTest::keyClick(first.Item(kPageButton), Qt::Key_Return);
  EXPECT_EQ(log, (std::vector<std::string>{"一枚目 init", "outer OK", "outer Cancel", "button"}));
  // The page is itself a Dialog, yet none of these keys ends it.
  EXPECT_FALSE(first.Ended());
}

TEST_F(PropertySheetTest, TabMovesFromTheOuterControlsIntoTheCurrentPageAndBack) {
  Open();
  std::vector<QWidget*> order;
  QWidget* start = outer.Item(kOuterEdit);
  QWidget* widget = start;
  // Walks the whole focus chain from the outer edit back to itself, keeping only the widgets Tab
  // stops on; widgets with a focus proxy pass the focus on, and hidden ones, such as the second
  // page's check box, drop out.
  do {
    if ((widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy() && widget->isVisible() &&
        widget->isEnabled()) {
      order.push_back(widget);
    }
    widget = widget->nextInFocusChain();
  } while (widget != start);
  // The QTabBar comes after the outer controls and before the current page's controls; the hidden
  // second page contributes nothing.
  const std::vector<QWidget*> expected = {
      outer.Item(kOuterEdit), outer.Item(IDOK),
      outer.Item(IDCANCEL),   sheet.TabControl().findChild<QTabBar*>(),
      first.Item(kPageEdit),  first.Item(kPageButton)};
  EXPECT_EQ(order, expected);
}

// Ctrl+Tab and its siblings choose the sheet's pages from any control of the dialog, as
// a click on the tab would: a page that refuses its values stays.
TEST_F(PropertySheetTest, CtrlTabAndCtrlPageKeysChooseThePagesFromAnywhereInTheDialog) {
  Open();
  // Each row presses one key on one widget; the rows run in order, each starting from the page the
  // previous row left current.
  struct Press {
    const char* what;
    QWidget* from;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int page;  // current afterwards
  };
  const auto control = Qt::ControlModifier;
  const auto controlShift = Qt::ControlModifier | Qt::ShiftModifier;
  // With two pages, forward and back land on the same page: from page 0, Backtab goes to 1 and the
  // shifted Tab returns to 0, so these rows check that the keys are taken at all.
  const Press presses[] = {
      {"Ctrl+Tab in the outer edit", outer.Item(kOuterEdit), Qt::Key_Tab, control, 1},
      {"Ctrl+Tab wraps around", second.Item(kPageCheck), Qt::Key_Tab, control, 0},
      {"Ctrl+PageDown on a page's button", first.Item(kPageButton), Qt::Key_PageDown, control, 1},
      {"Ctrl+PageUp on the other page", second.Item(kPageCheck), Qt::Key_PageUp, control, 0},
      {"Ctrl+Shift+Tab as X11 sends it", outer.Item(IDOK), Qt::Key_Backtab, controlShift, 1},
      {"Ctrl+Shift+Tab as a plain Tab", outer.Item(IDOK), Qt::Key_Tab, controlShift, 0},
  };
  for (const Press& press : presses) {
    SCOPED_TRACE(press.what);
    QTest::keyClick(press.from, press.key, press.modifiers);
    EXPECT_EQ(sheet.ActiveIndex(), press.page);
    EXPECT_EQ(sheet.TabControl().CurSel(), press.page);
  }
  // Leaving collected the page; the outer dialog saw no command.
  EXPECT_EQ(log, (std::vector<std::string>{"一枚目 init", "二枚目 init"}));

  // The focus on a control of the page that was left goes to the tab strip; elsewhere it
  // stays.
  first.FocusItem(kPageEdit);
  // Page 0 is current after the six rows, so this press leaves the first page while the focus is
  // in its edit; the press from the outer edit then brings page 0 back.
  QTest::keyClick(first.Item(kPageEdit), Qt::Key_Tab, control);
  EXPECT_EQ(outer.focusWidget(), sheet.TabControl().findChild<QTabBar*>());
  outer.FocusItem(kOuterEdit);
  QTest::keyClick(outer.Item(kOuterEdit), Qt::Key_Tab, control);
  EXPECT_EQ(outer.focusWidget(), outer.Item(kOuterEdit));

  first.refuseToLeave = true;
  // Page 0 is current again, so the refusal blocks the key just as it blocked the click.
  QTest::keyClick(first.Item(kPageEdit), Qt::Key_PageDown, control);
  EXPECT_EQ(sheet.ActiveIndex(), 0);
  EXPECT_EQ(sheet.TabControl().CurSel(), 0);
}

}  // namespace
}  // namespace tessel::dialogs
