/*
 * Runs VideoInputDialog modally under a scripted host. Each test loads SourceOptions, lets a
 * script click, type and inspect the open dialog, and compares the options stored back after OK.
 * Run follows the same order as the page (LoadFrom, DoModal, StoreTo on OK only), so after Cancel
 * the options stay as they were. kQx530 and kOther exercise the two slot layouts, the default-port
 * rules, per-tab saving, the NTSC trigger rule, number parsing, spin ranges and keyboard use.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QTabBar>
#include <QTest>

#include "dialogs/CommonControls.h"
#include "dialogs/testing/ScriptedHost.h"
#include "res/SheetLayouts.h"
#include "tests/support/ScriptedPrompt.h"
#include "ui/VideoInputDialog.h"

namespace tessel {
namespace {

using dialogs::Dialog;
using dialogs::DropDownList;
using dialogs::IDCANCEL;
using dialogs::IDOK;
using dialogs::TabStrip;
using namespace res::video;

constexpr const char* kQx530 = "Qx530";
// Any name the dialog does not treat as qx530_ gets the layout with slot 1 hidden and four NTSC
// ports.
constexpr const char* kOther = "Qx510";

// Values every product offers, on every port.
SourceOptions OrdinaryOptions() {
  SourceOptions o{};
  for (int p = 0; p < kVideoPortCount; ++p) {
    o.vpCamType[p] = 1;  // "SONY XCL C130"
    o.vpVfSize[p] = 0x01E00200;
    // Delays and shutter speed differ by port (10 + p, 20 + p, 1000 + p), so an edit's text tells
    // which port is shown: "11" is port 1's H delay.
    o.vpHDelay[p] = 10 + p;
    o.vpVDelay[p] = 20 + p;
    o.vpSSpeed[p] = 1000 + p;
  }
  // Only port 0 is used, so the default radios start disabled.
  o.vpUse[0] = 1;
  return o;
}

// The user's actions on the open dialog.
void ClickTab(Dialog& d, int index) {
  // This is a real click on the inner tab bar, so the strip's selection-change notification
  // reaches OnTabChanged.
  auto* bar = d.Control<TabStrip>(kPortTabs)->findChild<QTabBar*>();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}
void ClickSlot(Dialog& d, int slot) { d.Control<QCheckBox>(kSlotChecks[slot])->click(); }
DropDownList& List(Dialog& d, int id) { return *d.Control<DropDownList>(id); }

// Which radio buttons are enabled, slot 0 first, as a string of 0 and 1.
std::string EnabledRadios(Dialog& d) {
  std::string enabled;
  // Example: slots 0 and 2 ticked give "101000"; hidden slots are never ticked, so they read 0.
  for (const int id : kSlotRadios) enabled += d.Item(id)->isEnabled() ? '1' : '0';
  return enabled;
}

class VideoInputDialogTest : public ::testing::Test {
 protected:
  // Runs the dialog for `product` on `options` with `script`; after OK the dialog's
  // values go back into `options`.
  int Run(const char* product, SourceOptions& options, std::function<void(Dialog&)> script) {
    VideoInputDialog dialog(host, product);
    dialog.LoadFrom(options);
    host.ExpectDialog(std::move(script));
    const int result = dialog.DoModal();
    // StoreTo runs only on OK, as the page's EditGroup does, which lets the Cancel test find the
    // options unchanged.
    if (result == IDOK) dialog.StoreTo(options);
    return result;
  }

  test::ScriptedPrompt prompt;
  dialogs::ScriptedHost host{prompt};
};

// The port slots and the default port: ticking and clearing slots moves the default and
// enables the radio buttons of the ticked slots when there are at least two.
TEST_F(VideoInputDialogTest, SlotAndDefaultPortRules) {
  // use is indexed by port, but defaultSlot, clicked and defaultAfter are slots; under kOther,
  // port p ≥ 1 sits on slot p + 1.
  struct Case {
    const char* what;
    const char* product;
    std::array<int, 5> use;  // vpUse by port
    int defaultSlot;
    const char* radiosAtOpening;
    int clicked;  // slot
    const char* radiosAfter;
    int defaultAfter;
    std::array<int, 5> useAfter;
  };
  // clang-format off
  const Case cases[] = {
      {"only slot 0: no radio; a second slot enables two, keeps the default",
       kOther, {1, 0, 0, 0, 0}, 0, "000000", 2, "101000", 0, {1, 1, 0, 0, 0}},
      {"slots 0 and 2, default 0, clear 0: the default moves to 2, no radio",
       kOther, {1, 1, 0, 0, 0}, 0, "101000", 0, "000000", 2, {0, 1, 0, 0, 0}},
      {"slots 0, 2 and 3, default 2, clear 2: the lowest ticked slot",
       kOther, {1, 1, 1, 0, 0}, 2, "101100", 2, "100100", 0, {1, 0, 1, 0, 0}},
      {"clearing a slot that is not the default keeps it",
       kOther, {1, 1, 1, 0, 0}, 3, "101100", 0, "001100", 3, {0, 1, 1, 0, 0}},
      {"clearing the last slot: no radio, the default stays",
       kOther, {0, 0, 0, 1, 0}, 4, "000000", 4, "000000", 4, {0, 0, 0, 0, 0}},
      {"the NTSC port 4 is slot 5",
       kOther, {1, 0, 0, 0, 0}, 0, "000000", 5, "100001", 0, {1, 0, 0, 0, 1}},
      {"Qx530: slot 1 is port 1",
       kQx530, {1, 0, 0, 0, 0}, 0, "000000", 1, "110000", 0, {1, 1, 0, 0, 0}},
      {"Qx530: a single ticked slot becomes the default",
       kQx530, {1, 1, 0, 0, 0}, 1, "110000", 1, "000000", 0, {1, 0, 0, 0, 0}},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Third case traced: slots 0, 2 and 3 are ticked with default 2. Clearing slot 2 leaves two
    // ticked, so radios 0 and 3 stay enabled ("100100"). The default falls to the lowest ticked
    // slot, 0, and at OK port 1 (slot 2) gets vpUse 0.
    SCOPED_TRACE(c.what);
    SourceOptions options = OrdinaryOptions();
    std::copy(c.use.begin(), c.use.end(), options.vpUse);
    options.vpDefPort = c.defaultSlot;
    const int result = Run(c.product, options, [&](Dialog& d) {
      EXPECT_EQ(EnabledRadios(d), c.radiosAtOpening);
      EXPECT_EQ(d.CheckedRadio(kSlotRadios[0]), c.defaultSlot);
      ClickSlot(d, c.clicked);
      EXPECT_EQ(EnabledRadios(d), c.radiosAfter);
      EXPECT_EQ(d.CheckedRadio(kSlotRadios[0]), c.defaultAfter);
      d.Command(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(std::vector<int>(options.vpUse, options.vpUse + 5),
              std::vector<int>(c.useAfter.begin(), c.useAfter.end()));
    // vpDefPort holds a slot, hence the comparison with the slot number defaultAfter.
    EXPECT_EQ(options.vpDefPort, c.defaultAfter);
  }
}

TEST_F(VideoInputDialogTest, Qx530ShowsFourPortsAndNeverUsesPort4) {
  SourceOptions options = OrdinaryOptions();
  // Port 4 has no slot under kQx530, so OnOK writes 0 over this 1.
  options.vpUse[4] = 1;
  Run(kQx530, options, [](Dialog& d) {
    for (int slot = 0; slot < 6; ++slot) {
      EXPECT_EQ(d.Item(kSlotChecks[slot])->isVisibleTo(&d), slot < 4) << slot;
      EXPECT_EQ(d.Item(kSlotRadios[slot])->isVisibleTo(&d), slot < 4) << slot;
    }
    EXPECT_EQ(d.ItemText(kSlotChecks[1]), "ﾋﾞﾃﾞｵﾎﾟｰﾄ1");
    EXPECT_EQ(d.ItemText(kSlotChecks[3]), "ﾋﾞﾃﾞｵﾎﾟｰﾄ3");
    auto& tabs = *d.Control<TabStrip>(kPortTabs);
    ASSERT_EQ(tabs.ItemCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tabs.ItemText(i), "ﾋﾞﾃﾞｵﾎﾟｰﾄ" + std::to_string(i));
    EXPECT_EQ(List(d, kCameraList).Count(), 2);
    EXPECT_EQ(List(d, kInterlaceList).Count(), 1);
    EXPECT_EQ(List(d, kFrameSizeList).String(15), "2432 x 2048");
    // Every port of a Qx530 board has a trigger.
    d.SetChecked(kSlotChecks[2], 1);
    // Ticks slot 2 in two steps, state then command, so OnPortCheck collects it and port 2 counts
    // as used.
    d.Command(kSlotChecks[2]);
    ClickTab(d, 2);
    // IsNtscPort is false for every kQx530 port, so the used port 2 gets an enabled trigger box.
    EXPECT_TRUE(d.Item(kTriggerCheck)->isEnabled());
    d.Command(IDOK);
  });
  EXPECT_EQ(options.vpUse[4], 0);
  EXPECT_EQ(options.vpUse[2], 1);
}

TEST_F(VideoInputDialogTest, OtherProductsShowOneVideoPortAndFourNtscPortsWithoutTrigger) {
  SourceOptions options = OrdinaryOptions();
  // Every trigger is set, so the end values show which ports LoadTab cleared: only those whose tab
  // was shown.
  for (int p = 0; p < kVideoPortCount; ++p) options.vpTrigEn[p] = 1;
  options.vpUse[1] = 1;
  options.vpUse[2] = 1;
  Run(kOther, options, [](Dialog& d) {
    const std::vector<std::string> captions = {"ﾋﾞﾃﾞｵﾎﾟｰﾄ0", "",          "NTSCﾎﾟｰﾄ0",
                                               "NTSCﾎﾟｰﾄ1",  "NTSCﾎﾟｰﾄ2", "NTSCﾎﾟｰﾄ3"};
    for (int slot = 0; slot < 6; ++slot) {
      EXPECT_EQ(d.Item(kSlotChecks[slot])->isVisibleTo(&d), slot != 1) << slot;
      EXPECT_EQ(d.Item(kSlotRadios[slot])->isVisibleTo(&d), slot != 1) << slot;
      if (slot == 1) continue;
      EXPECT_EQ(d.ItemText(kSlotChecks[slot]), captions[slot]);
      EXPECT_EQ(d.ItemText(kSlotRadios[slot]), captions[slot]);
    }
    auto& tabs = *d.Control<TabStrip>(kPortTabs);
    ASSERT_EQ(tabs.ItemCount(), 5);
    EXPECT_EQ(tabs.ItemText(0), "ﾋﾞﾃﾞｵﾎﾟｰﾄ0");
    EXPECT_EQ(tabs.ItemText(1), "NTSCﾎﾟｰﾄ0");
    EXPECT_EQ(tabs.ItemText(4), "NTSCﾎﾟｰﾄ3");
    EXPECT_EQ(List(d, kCameraList).Count(), 4);
    EXPECT_EQ(List(d, kInterlaceList).Count(), 3);
    // Port 0 is a video port with its trigger.
    EXPECT_EQ(d.IsChecked(kTriggerCheck), 1);
    EXPECT_TRUE(d.Item(kTriggerCheck)->isEnabled());
    // LoadTab clears port 1's trigger before showing it, so the box reads 0 and the shutter edit
    // is disabled with it; the camera list stays enabled because slot 2 is ticked.
    ClickTab(d, 1);  // "NTSCﾎﾟｰﾄ0", a used port
    EXPECT_EQ(d.IsChecked(kTriggerCheck), 0);
    EXPECT_FALSE(d.Item(kTriggerCheck)->isEnabled());
    EXPECT_FALSE(d.Item(kShutterEdit)->isEnabled());
    EXPECT_TRUE(d.Item(kCameraList)->isEnabled());
    // Ticking the shown NTSC port again leaves its trigger off.
    ClickSlot(d, 2);
    ClickSlot(d, 2);
    EXPECT_FALSE(d.Item(kTriggerCheck)->isEnabled());
    EXPECT_TRUE(d.Item(kDelayCheck)->isEnabled());
    d.Command(IDOK);
  });
  EXPECT_EQ(options.vpTrigEn[0], 1);
  EXPECT_EQ(options.vpTrigEn[1], 0);  // its tab was shown
  EXPECT_EQ(options.vpTrigEn[2], 1);  // never shown: kept
}

TEST_F(VideoInputDialogTest, ClearingTheShownPortDisablesItsControlsAndTickingRestoresThem) {
  SourceOptions options = OrdinaryOptions();
  options.vpDelayEn[0] = 1;
  options.vpTrigEn[0] = 0;
  Run(kQx530, options, [](Dialog& d) {
    // The flag strings follow this order: positions 4 to 7 are the delay fields and 9 to 12 the
    // trigger fields, and each group is enabled only with its box ticked on a used port.
    const int perPort[] = {kCameraList,   kFrameSizeList,   kInterlaceList,  kDelayCheck,
                           kHDelayEdit,   kHDelaySpin,      kVDelayEdit,     kVDelaySpin,
                           kTriggerCheck, kTriggerModeList, kDiThroughCheck, kShutterEdit,
                           kShutterSpin};
    const auto enabled = [&d, &perPort] {
      std::string flags;
      for (const int id : perPort) flags += d.Item(id)->isEnabled() ? '1' : '0';
      return flags;
    };
    // Delay ticked, trigger not.
    EXPECT_EQ(enabled(), "1111111110000");
    // Slot 0 was the only ticked slot and shows port 0, so clearing it disables all thirteen.
    ClickSlot(d, 0);
    EXPECT_EQ(enabled(), "0000000000000");
    // Reticking restores the earlier flags, because delayEnable_ still holds 1.
    ClickSlot(d, 0);
    EXPECT_EQ(enabled(), "1111111110000");
    d.Control<QCheckBox>(kTriggerCheck)->click();
    EXPECT_EQ(enabled(), "1111111111111");
    d.Control<QCheckBox>(kDelayCheck)->click();
    EXPECT_EQ(enabled(), "1111000011111");
    d.Command(IDOK);
  });
  // OK saves the shown port from its boxes: delay is now cleared and trigger ticked.
  EXPECT_EQ(options.vpDelayEn[0], 0);
  EXPECT_EQ(options.vpTrigEn[0], 1);
}

TEST_F(VideoInputDialogTest, EachTabShowsAndKeepsItsPortsValues) {
  SourceOptions options = OrdinaryOptions();
  options.vpUse[1] = 1;
  options.vpCamType[3] = 0;          // not offered by the other products: never shown, kept
  options.vpItlMode[1] = 7;          // not offered: replaced when shown
  options.vpVfSize[1] = 0x00F00140;  // "320 x 240"
  Run(kOther, options, [](Dialog& d) {
    // Index 3 comes back as code 4 at OK, so list positions are not the stored codes.
    List(d, kCameraList).SetCurSel(3);  // "YUV CAMERA" for port 0
    d.Control<QLineEdit>(kHDelayEdit)->setText("300");
    d.Control<QCheckBox>(kDelayCheck)->click();
    // The tab switch saves port 0, including the typed H delay and the ticked delay box, then
    // loads port 1.
    ClickTab(d, 1);
    EXPECT_EQ(List(d, kCameraList).CurSel(), 0);
    EXPECT_EQ(List(d, kFrameSizeList).String(List(d, kFrameSizeList).CurSel()), "320 x 240");
    // Interlace code 7 is not in the list, so index 0 is shown, and leaving the tab saves port 1
    // as 0.
    EXPECT_EQ(List(d, kInterlaceList).CurSel(), 0);
    EXPECT_EQ(d.ItemText(kHDelayEdit), "11");
    EXPECT_EQ(d.ItemText(kShutterEdit), "1001");
    EXPECT_EQ(d.IsChecked(kDelayCheck), 0);
    ClickTab(d, 0);
    EXPECT_EQ(List(d, kCameraList).CurSel(), 3);
    EXPECT_EQ(d.ItemText(kHDelayEdit), "300");
    EXPECT_EQ(d.IsChecked(kDelayCheck), 1);
    d.Command(IDOK);
  });
  EXPECT_EQ(options.vpCamType[0], 4);
  EXPECT_EQ(options.vpHDelay[0], 300);
  EXPECT_EQ(options.vpDelayEn[0], 1);
  EXPECT_EQ(options.vpItlMode[1], 0);
  EXPECT_EQ(options.vpVfSize[1], 0x00F00140);
  EXPECT_EQ(options.vpCamType[3], 0);
}

TEST_F(VideoInputDialogTest, ShutterSpeedTakesTheTypedNumberWithoutRangeCheck) {
  struct Case {
    const char* typed;
    std::int32_t stored;
  };
  // Worked cases: text with no number keeps OrdinaryOptions' 1000, and a leading number is kept
  // without the letters after it. " -20" gives -20, and 900000 is stored even though it is above
  // the spin's maximum.
  for (const Case& c : {Case{"abc", 1000}, Case{"5", 5}, Case{"900000", 900000}, Case{"77us", 77},
                        Case{" -20", -20}}) {
    SCOPED_TRACE(c.typed);
    SourceOptions options = OrdinaryOptions();
    options.vpTrigEn[0] = 1;
    Run(kQx530, options, [&c](Dialog& d) {
      // Typed by the user: the edit takes letters as well as digits.
      QLineEdit* edit = d.Control<QLineEdit>(kShutterEdit);
      edit->selectAll();
      QTest::keyClick(edit, Qt::Key_Delete);
      // Keystrokes are used rather than setText, so the text passes through the edit's own input
      // handling.
      QTest::keyClicks(edit, QString::fromUtf8(c.typed));
      EXPECT_EQ(d.ItemText(kShutterEdit), c.typed);
      d.Command(IDOK);
    });
    EXPECT_EQ(options.vpSSpeed[0], c.stored);
  }
}

TEST_F(VideoInputDialogTest, DelayAndShutterArrowsStopAtTheirRangeEnds) {
  struct Field {
    int edit;
    std::int32_t (SourceOptions::*values)[kVideoPortCount];
    std::int32_t lower, upper;
  };
  const Field fields[] = {
      {kHDelayEdit, &SourceOptions::vpHDelay, 0, 1600},
      {kVDelayEdit, &SourceOptions::vpVDelay, 0, 1021},
      {kShutterEdit, &SourceOptions::vpSSpeed, 10, 640000},
  };
  for (const Field& f : fields) {
    for (const bool up : {false, true}) {
      SCOPED_TRACE(::testing::Message() << f.edit << (up ? " up" : " down"));
      SourceOptions options = OrdinaryOptions();
      options.vpDelayEn[0] = options.vpTrigEn[0] = 1;
      (options.*f.values)[0] = up ? f.upper - 1 : f.lower + 1;
      Run(kQx530, options, [&](Dialog& d) {
        for (int i = 0; i < 3; ++i) QTest::keyClick(d.Item(f.edit), up ? Qt::Key_Up : Qt::Key_Down);
        d.Command(IDOK);
      });
      EXPECT_EQ((options.*f.values)[0], up ? f.upper : f.lower);
    }
  }
}

TEST_F(VideoInputDialogTest, Qx530HasOnlyNonInterlace) {
  SourceOptions options = OrdinaryOptions();
  options.vpItlMode[0] = 1;
  Run(kQx530, options, [](Dialog& d) {
    EXPECT_EQ(d.ItemText(kInterlaceList), "NON INTERLACE");
    d.Command(IDOK);
  });
  // Code 1 has no entry in the one-line kQx530 list, so the shown port 0 is saved as 0.
  EXPECT_EQ(options.vpItlMode[0], 0);
}

TEST_F(VideoInputDialogTest, CancelAfterChangesGivesNothingBack) {
  const SourceOptions before = OrdinaryOptions();
  SourceOptions options = before;
  const int result = Run(kOther, options, [](Dialog& d) {
    ClickSlot(d, 3);
    List(d, kCameraList).SetCurSel(2);
    ClickTab(d, 2);
    // The slot click, list change and tab switch (which saved port 0) all touched only the
    // dialog's arrays.
    d.Control<QPushButton>(IDCANCEL)->click();
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(options, before);
}

// The dialog by keyboard: the focus is drawn from the opening, Ctrl+Tab and Ctrl+PageUp
// choose the port tabs from any control, and Tab enters the default-port group at the
// checked port without changing it.
TEST_F(VideoInputDialogTest, TheKeyboardShowsTheFocusChoosesTabsAndKeepsTheDefaultPort) {
  SourceOptions options = OrdinaryOptions();
  options.vpUse[1] = 1;
  // Slot 1 is port 1 under kQx530, so the checked default radio is slot 1's.
  options.vpDefPort = 1;
  Run(kQx530, options, [](Dialog& d) {
    ASSERT_NE(d.focusWidget(), nullptr);
    QStyleOption option;
    option.initFrom(d.focusWidget());
    EXPECT_TRUE(option.state & QStyle::State_KeyboardFocusChange);

    auto& tabs = *d.Control<TabStrip>(kPortTabs);
    // Ctrl+Tab from an edit selects the next tab and loads its port's values, "11" being port 1's
    // H delay.
    QTest::keyClick(d.Item(kHDelayEdit), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs.CurSel(), 1);
    EXPECT_EQ(d.ItemText(kHDelayEdit), "11");  // port 1's values
    QTest::keyClick(d.Item(kCameraList), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(tabs.CurSel(), 0);
    EXPECT_EQ(d.ItemText(kHDelayEdit), "10");

    d.FocusItem(kSlotChecks[3]);
    QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
    // Tab enters the radio group at the checked radio, slot 1's, not at slot 0's; Space leaves it
    // checked, so vpDefPort stays 1.
    EXPECT_EQ(d.focusWidget(), d.Item(kSlotRadios[1]));
    QTest::keyClick(d.focusWidget(), Qt::Key_Space);
    d.Command(IDOK);
  });
  EXPECT_EQ(options.vpDefPort, 1);
}

}  // namespace
}  // namespace tessel
