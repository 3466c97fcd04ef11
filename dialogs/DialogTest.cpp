#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QTest>
#include <array>

#include "dialogs/Dialog.h"
#include "dialogs/testing/ScriptedHost.h"
#include "tests/support/ScriptedPrompt.h"

namespace tessel::dialogs {
namespace {

constexpr int kName = 100;
constexpr int kCount = 101;
constexpr int kFlag = 200;
constexpr int kRadioA = 300;
constexpr int kRadioB = 301;
constexpr int kRadioC = 302;
constexpr int kApply = 400;
constexpr int kMenuHello = 16;

constexpr std::array kControls = {
    ControlTemplate{kNoId, ControlKind::Label, "名前(&N)", {4, 4, 40, 8}},
    ControlTemplate{kName, ControlKind::Edit, "", {50, 2, 80, 12}, kAutoHScroll},
    ControlTemplate{kCount, ControlKind::Edit, "", {50, 16, 30, 12}, kNumber},
    ControlTemplate{kNoId, ControlKind::GroupBox, "グループ", {2, 30, 150, 50}},
    ControlTemplate{kFlag, ControlKind::CheckBox, "フラグ", {8, 40, 60, 10}},
    ControlTemplate{kRadioA, ControlKind::RadioButton, "A", {8, 52, 30, 10}, kGroup},
    ControlTemplate{kRadioB, ControlKind::RadioButton, "B", {40, 52, 30, 10}},
    ControlTemplate{kRadioC, ControlKind::RadioButton, "C", {80, 52, 30, 10}, kGroup},
    ControlTemplate{kNoId, ControlKind::Frame, "", {2, 84, 150, 1}, kEtchedLine},
    ControlTemplate{kApply, ControlKind::PushButton, "適用", {2, 90, 40, 14}},
    ControlTemplate{IDOK, ControlKind::PushButton, "OK", {50, 90, 40, 14}, kDefault},
    ControlTemplate{IDCANCEL, ControlKind::PushButton, "キャンセル", {96, 90, 50, 14}},
};
constexpr DialogTemplate kLayout{
    900, "テスト", 160, 110, 8, kCaption | kSystemMenu | kMinimizeBox, kControls};

// A dialog with members exchanged with its controls and a log of its commands.
class SampleDialog final : public Dialog {
 public:
  explicit SampleDialog(DialogHost& host) : Dialog(kLayout, host) {
    OnCommand(kApply, [this] { log.push_back(kApply); });
    AppendMenuSeparator();
    AppendMenuItem(kMenuHello, "こんにちは(&H)");
  }

  std::string name = "初期値";
  std::string count = "5";
  int flag = 1;
  bool refuseCount = false;
  std::vector<int> log;
  std::vector<int> sysCommands;

 protected:
  void ExchangeValues(DataExchange& dx) override {
    dx.Text(kName, name);
    dx.Text(kCount, count);
    if (refuseCount && dx.Collecting()) dx.Fail(kCount);
    dx.Check(kFlag, flag);
  }
  void OnWindowMenuCommand(int command) override {
    sysCommands.push_back(command);
    Dialog::OnWindowMenuCommand(command);
  }
};

class DialogTest : public ::testing::Test {
 protected:
  test::ScriptedPrompt prompt;
  ScriptedHost host{prompt};
};

TEST_F(DialogTest, BuildsTheLayoutInDialogUnitsWithTabOrderFromTheTable) {
  SampleDialog dialog(host);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("テスト"));
  EXPECT_EQ(dialog.font().family(), QStringLiteral("IPAGothic"));
  EXPECT_EQ(dialog.size(), dialog.ToPixels({0, 0, 160, 110}).size());
  for (const ControlTemplate& control : kControls) {
    if (control.id == kNoId) continue;
    EXPECT_EQ(dialog.ItemRect(control.id), dialog.ToPixels(control.rect)) << control.id;
  }
  EXPECT_EQ(dialog.ItemText(IDCANCEL), "キャンセル");
  EXPECT_EQ(dialog.Item(999), nullptr);

  // Tab goes through the focusable controls in table order and skips labels, group
  // boxes and lines.
  std::vector<QWidget*> order;
  QWidget* widget = dialog.Item(kName);
  do {
    if (widget->focusPolicy() & Qt::TabFocus) order.push_back(widget);
    widget = widget->nextInFocusChain();
  } while (widget != dialog.Item(kName));
  const std::vector<QWidget*> expected = {
      dialog.Item(kName),   dialog.Item(kCount),  dialog.Item(kFlag),
      dialog.Item(kRadioA), dialog.Item(kRadioB), dialog.Item(kRadioC),
      dialog.Item(kApply),  dialog.Item(IDOK),    dialog.Item(IDCANCEL)};
  EXPECT_EQ(order, expected);
}

TEST_F(DialogTest, OpeningShowsTheMembersAndFocusesTheFirstControlWithItsTextSelected) {
  host.ExpectDialog([](Dialog& d) {
    EXPECT_EQ(d.ItemText(kName), "初期値");
    EXPECT_EQ(d.ItemText(kCount), "5");
    EXPECT_EQ(d.IsChecked(kFlag), 1);
    EXPECT_EQ(d.focusWidget(), d.Item(kName));
    EXPECT_EQ(d.Control<QLineEdit>(kName)->selectedText(), QStringLiteral("初期値"));
    d.EndDialog(IDCANCEL);
  });
  SampleDialog dialog(host);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(DialogTest, OkCollectsTheControlsIntoTheMembersAndCancelLeavesThem) {
  for (const int button : {IDOK, IDCANCEL}) {
    host.ExpectDialog([button](Dialog& d) {
      // A character outside code page 932 reaches the program as '?'.
      d.Control<QLineEdit>(kName)->setText(QStringLiteral("表示한"));
      d.Control<QCheckBox>(kFlag)->click();
      d.Control<QPushButton>(button)->click();
    });
    SampleDialog dialog(host);
    EXPECT_EQ(dialog.DoModal(), button);
    EXPECT_EQ(dialog.name, button == IDOK ? "表示?" : "初期値");
    EXPECT_EQ(dialog.flag, button == IDOK ? 0 : 1);
  }
}

TEST_F(DialogTest, ARefusedValueKeepsTheDialogOpenWithTheFocusOnIt) {
  host.ExpectDialog([](Dialog& d) {
    auto& dialog = static_cast<SampleDialog&>(d);
    dialog.refuseCount = true;
    d.Control<QCheckBox>(kFlag)->click();
    d.Command(IDOK);
    EXPECT_FALSE(d.Ended());
    EXPECT_EQ(d.focusWidget(), d.Item(kCount));
    EXPECT_EQ(dialog.flag, 1);  // the pass stopped before the check box
    dialog.refuseCount = false;
    d.Command(IDOK);
  });
  SampleDialog dialog(host);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.flag, 0);
}

// What Enter, Esc and the close box send, wherever the focus is.
TEST_F(DialogTest, KeysAndTheCloseBoxSendTheirCommands) {
  struct Case {
    const char* what;
    int focus;
    int key;  // 0: the close box
    int command;
  };
  const Case cases[] = {
      {"Enter in an edit", kName, Qt::Key_Return, IDOK},
      {"keypad Enter in an edit", kCount, Qt::Key_Enter, IDOK},
      {"Enter on a check box", kFlag, Qt::Key_Return, IDOK},
      {"Enter on a focused push button", kApply, Qt::Key_Return, kApply},
      {"Enter on the Cancel button", IDCANCEL, Qt::Key_Return, IDCANCEL},
      {"Esc in an edit", kName, Qt::Key_Escape, IDCANCEL},
      {"the close box", kName, 0, IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SampleDialog dialog(host);
    std::vector<int> commands;
    for (int id : {IDOK, IDCANCEL, kApply}) {
      dialog.OnCommand(id, [&commands, id] { commands.push_back(id); });
    }
    host.ExpectDialog([&](Dialog& d) {
      d.FocusItem(c.focus);
      if (c.key == 0) {
        d.close();
      } else {
        QTest::keyClick(d.Item(c.focus), static_cast<Qt::Key>(c.key),
                        c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
      }
      d.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_EQ(commands, std::vector<int>{c.command});
  }
}

TEST_F(DialogTest, WithoutHandlersEnterEndsWithOkAndEscWithCancel) {
  for (const auto& [key, code] : {std::pair{Qt::Key_Return, IDOK}, {Qt::Key_Escape, IDCANCEL}}) {
    host.ExpectDialog([key = key](Dialog& d) { QTest::keyClick(d.Item(kName), key); });
    SampleDialog dialog(host);
    EXPECT_EQ(dialog.DoModal(), code);
  }
}

TEST_F(DialogTest, RadioButtonsAreExclusiveWithinTheirGroupOnly) {
  SampleDialog dialog(host);
  dialog.Control<QRadioButton>(kRadioA)->click();
  dialog.Control<QRadioButton>(kRadioC)->click();
  dialog.Control<QRadioButton>(kRadioB)->click();
  EXPECT_EQ(dialog.IsChecked(kRadioA), 0);
  EXPECT_EQ(dialog.IsChecked(kRadioB), 1);
  EXPECT_EQ(dialog.IsChecked(kRadioC), 1);
  // The program may clear every button of a group.
  dialog.SetChecked(kRadioB, 0);
  EXPECT_EQ(dialog.IsChecked(kRadioB), 0);
}

TEST_F(DialogTest, ANumberEditTakesDigitsOnly) {
  SampleDialog dialog(host);
  QTest::keyClicks(dialog.Item(kCount), "1a2-3");
  EXPECT_EQ(dialog.ItemText(kCount), "123");
}

TEST_F(DialogTest, ACommandPostedWhileOpeningRunsOnceTheDialogIsUp) {
  class ClosingDialog final : public Dialog {
   public:
    explicit ClosingDialog(DialogHost& host) : Dialog(kLayout, host) {}
    bool postedBeforeEnd = false;

   protected:
    bool Initialize() override {
      PostCommand(IDCANCEL);
      postedBeforeEnd = HasPosted() && !Ended();
      return true;
    }
  };
  ClosingDialog dialog(host);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(dialog.postedBeforeEnd);
  EXPECT_EQ(host.runs, (std::vector<ScriptedHost::Run>{{900, IDCANCEL}}));
}

TEST_F(DialogTest, TheBackgroundContextMenuHoldsTheWindowCommandsThenTheAppendedItems) {
  host.ChooseMenu(kMenuHello);
  host.ChooseMenu(kMenuClose);
  host.ExpectDialog([](Dialog& d) {
    const QPoint inside(4, 150);
    for (int i = 0; i < 2; ++i) {
      QContextMenuEvent event(QContextMenuEvent::Mouse, inside, d.mapToGlobal(inside));
      QApplication::sendEvent(&d, &event);
    }
  });
  SampleDialog dialog(host);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);  // the menu's close item
  const std::vector<MenuItem> menu = {{kMenuMinimize, "最小化(&N)"},
                                      {kMenuClose, "閉じる(&C)"},
                                      {},
                                      {kMenuHello, "こんにちは(&H)"}};
  ASSERT_EQ(host.menus.size(), 2u);
  EXPECT_EQ(host.menus[0], menu);
  EXPECT_EQ(dialog.sysCommands, (std::vector<int>{kMenuHello, kMenuClose}));
}

TEST_F(DialogTest, ADialogItsScriptLeavesOpenIsEndedAndReported) {
  host.ExpectDialog([](Dialog&) {});
  SampleDialog dialog(host);
  EXPECT_EQ(dialog.DoModal(), ScriptedHost::kLeftOpen);
  // A command after the end does nothing.
  dialog.Command(kApply);
  EXPECT_TRUE(dialog.log.empty());
}

// A radio group of three between an edit and a button, first in the Tab order.
constexpr int kRadioX = 500;
constexpr int kRadioY = 501;
constexpr int kRadioZ = 502;
constexpr int kAfter = 503;
constexpr std::array kRadioControls = {
    ControlTemplate{kRadioX, ControlKind::RadioButton, "X", {8, 8, 30, 10}, kGroup},
    ControlTemplate{kRadioY, ControlKind::RadioButton, "Y", {8, 20, 30, 10}},
    ControlTemplate{kRadioZ, ControlKind::RadioButton, "Z", {8, 32, 30, 10}},
    ControlTemplate{kAfter, ControlKind::Edit, "", {8, 46, 60, 12}},
    ControlTemplate{IDOK, ControlKind::PushButton, "OK", {8, 62, 40, 14}, kDefault},
};
constexpr DialogTemplate kRadioLayout{901,           "ラジオ", 100, 80, 8, kCaption | kSystemMenu,
                                      kRadioControls};

class RadioDialog final : public Dialog {
 public:
  RadioDialog(DialogHost& host, int checked) : Dialog(kRadioLayout, host), checked_(checked) {}

 protected:
  void ExchangeValues(DataExchange& dx) override { dx.Radio(kRadioX, checked_); }

 private:
  int checked_;
};

// Tab and Shift+Tab enter a radio group at its checked button (the first one when none is
// checked) and leave it as a whole; the opening focus follows the same rule. Nothing is
// checked on the way.
TEST_F(DialogTest, TabEntersARadioGroupAtItsCheckedButtonAndLeavesItAsAWhole) {
  const int radios[] = {kRadioX, kRadioY, kRadioZ};
  for (const int checked : {-1, 0, 1, 2}) {
    SCOPED_TRACE(checked);
    const int entry = radios[checked < 0 ? 0 : checked];
    host.ExpectDialog([&](Dialog& d) {
      EXPECT_EQ(d.focusWidget(), d.Item(entry));
      QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
      EXPECT_EQ(d.focusWidget(), d.Item(kAfter));
      QTest::keyClick(d.focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      EXPECT_EQ(d.focusWidget(), d.Item(entry));
      QTest::keyClick(d.focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      EXPECT_EQ(d.focusWidget(), d.Item(IDOK));  // around the end of the Tab order
      QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
      EXPECT_EQ(d.focusWidget(), d.Item(entry));
      EXPECT_EQ(d.CheckedRadio(kRadioX), checked);
      d.EndDialog(IDCANCEL);
    });
    RadioDialog dialog(host, checked);
    dialog.DoModal();
  }
}

// A screen reader reads each control by the name Windows would give it: a control
// without a text of its own takes the label right before it (its mnemonic mark taken
// out, as Qt reads a button's caption), else the dialog's caption; a radio button sits in the group
// box around it, where the layout put it.
TEST_F(DialogTest, ControlsAreNamedFromTheLayoutAndRadioButtonsSitInTheirGroup) {
  host.ExpectDialog([](Dialog& d) {
    EXPECT_EQ(d.Item(kName)->accessibleName().toStdString(), "名前(N)");
    EXPECT_EQ(d.Item(kCount)->accessibleName().toStdString(), "テスト");
    auto* box = qobject_cast<QGroupBox*>(d.Item(kRadioA)->parentWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title().toStdString(), "グループ");
    EXPECT_EQ(d.Item(kFlag)->parentWidget(), d.ClientArea());  // only radio buttons move
    for (const int radio : {kRadioA, kRadioB, kRadioC}) {
      EXPECT_EQ(d.ItemRect(radio), d.ToPixels(kControls[5 + radio - kRadioA].rect));
    }
    d.EndDialog(IDCANCEL);
  });
  SampleDialog dialog(host);
  dialog.DoModal();
}

// A dialog has a fixed size: its frame offers no maximise button, only the minimise
// button of a layout that has one and the close box, as its window menu does.
TEST_F(DialogTest, TheFrameOffersNoMaximiseButton) {
  SampleDialog withMinimize(host);
  RadioDialog plain(host, 0);
  for (Dialog* d : {static_cast<Dialog*>(&withMinimize), static_cast<Dialog*>(&plain)}) {
    const Qt::WindowFlags flags = d->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_EQ(d->minimumSize(), d->maximumSize());
  }
  EXPECT_TRUE(withMinimize.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(plain.windowFlags() & Qt::WindowMinimizeButtonHint);
}

// The arrow keys move round a radio group in layout order, past disabled and hidden
// buttons, and check the button they reach, as in a Windows dialog.
TEST_F(DialogTest, ArrowKeysInARadioGroupSkipDisabledAndHiddenButtons) {
  struct Case {
    const char* what;
    int unavailable;  // the button that cannot be reached
    bool hide;        // hidden rather than disabled
    Qt::Key key;
    std::vector<int> reached;  // from X, one key at a time
  };
  const Case cases[] = {
      {"down past a disabled button", kRadioY, false, Qt::Key_Down, {kRadioZ, kRadioX}},
      {"right past a hidden button", kRadioY, true, Qt::Key_Right, {kRadioZ, kRadioX}},
      {"up round the start", kRadioZ, false, Qt::Key_Up, {kRadioY, kRadioX}},
      {"left round the start", kRadioY, false, Qt::Key_Left, {kRadioZ, kRadioX}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.ExpectDialog([&](Dialog& d) {
      if (c.hide) {
        d.ShowItem(c.unavailable, false);
      } else {
        d.EnableItem(c.unavailable, false);
      }
      ASSERT_EQ(d.focusWidget(), d.Item(kRadioX));
      for (const int expected : c.reached) {
        QTest::keyClick(d.focusWidget(), c.key);
        EXPECT_EQ(d.focusWidget(), d.Item(expected));
        EXPECT_EQ(d.IsChecked(expected), 1);
      }
      d.EndDialog(IDCANCEL);
    });
    RadioDialog dialog(host, 0);
    dialog.DoModal();
  }
}

// Shift+F10 and the Menu key open the window menu over any control but an edit, which
// keeps its own menu (cut, copy, paste). The Menu key may come as a key or, as the X11
// platform delivers it, as a keyboard context-menu request to the window.
TEST_F(DialogTest, ShiftF10AndTheMenuKeyOpenTheWindowMenuOutsideTheEdits) {
  struct Case {
    const char* what;
    int focus;
    Qt::Key key;  // Qt::Key_unknown: a keyboard context-menu request to the window
    Qt::KeyboardModifiers modifiers;
    bool windowMenu;
  };
  const Case cases[] = {
      {"Shift+F10 on a button", kApply, Qt::Key_F10, Qt::ShiftModifier, true},
      {"Shift+F10 on a radio button", kRadioA, Qt::Key_F10, Qt::ShiftModifier, true},
      {"the Menu key on a check box", kFlag, Qt::Key_Menu, Qt::NoModifier, true},
      {"the Menu key's request on a button", IDOK, Qt::Key_unknown, Qt::NoModifier, true},
      {"Shift+F10 in an edit", kName, Qt::Key_F10, Qt::ShiftModifier, false},
      {"the Menu key in an edit", kCount, Qt::Key_Menu, Qt::NoModifier, false},
      {"the Menu key's request in an edit", kName, Qt::Key_unknown, Qt::NoModifier, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.menus.clear();
    host.ChooseMenu(kMenuHello);
    SampleDialog dialog(host);
    host.ExpectDialog([&](Dialog& d) {
      d.FocusItem(c.focus);
      if (c.key == Qt::Key_unknown) {
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(1, 1),
                                  d.mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(&d, &request);
      } else {
        QTest::keyClick(d.Item(c.focus), c.key, c.modifiers);
      }
      auto* editMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      EXPECT_EQ(editMenu != nullptr, !c.windowMenu);
      if (editMenu) editMenu->close();
      d.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_EQ(host.menus.size(), c.windowMenu ? 1u : 0u);
    EXPECT_EQ(dialog.sysCommands, c.windowMenu ? std::vector<int>{kMenuHello} : std::vector<int>{});
  }
}

// The focus frame is drawn from the start: the style sees a keyboard focus before any key
// has moved it.
TEST_F(DialogTest, TheFocusIsVisibleFromTheMomentTheDialogOpens) {
  host.ExpectDialog([](Dialog& d) {
    ASSERT_EQ(d.focusWidget(), d.Item(kName));
    QStyleOption option;
    option.initFrom(d.focusWidget());
    EXPECT_TRUE(option.state & QStyle::State_KeyboardFocusChange);
    d.EndDialog(IDCANCEL);
  });
  SampleDialog dialog(host);
  dialog.DoModal();
}

}  // namespace
}  // namespace tessel::dialogs
