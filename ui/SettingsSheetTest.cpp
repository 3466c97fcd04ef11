#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include "dialogs/CommonControls.h"
#include "dialogs/Resources.h"
#include "dialogs/testing/ScriptedHost.h"
#include "res/ResourceIds.h"
#include "res/SheetLayouts.h"
#include "tests/support/ScriptedPrompt.h"
#include "ui/DisplayDialog.h"
#include "ui/ScreenAllocationDialog.h"
#include "ui/SettingsSheet.h"
#include "ui/VideoInputDialog.h"

namespace tessel {
namespace {

using dialogs::Dialog;
using dialogs::IDCANCEL;
using dialogs::IDOK;
using namespace res::srcpage;

// The main dialog as the sheet sees it: the record and the calls of the library page.
class FakeOwner final : public SheetOwner {
 public:
  ProjectSettings record;
  std::vector<std::string> calls;

  const ProjectSettings& Record() const override { return record; }
  void SetBoardSystem(int boardSystem) override {
    calls.push_back("SetBoardSystem(" + std::to_string(boardSystem) + ")");
  }
  void SetOnboardLibraries(int useNetLib, int useUsbLib) override {
    calls.push_back("SetOnboardLibraries(" + std::to_string(useNetLib) + "," +
                    std::to_string(useUsbLib) + ")");
  }
};

class SettingsSheetTest : public ::testing::Test {
 protected:
  SettingsSheetTest() { owner.record.productName = "Qx530"; }

  // Creates the sheet over the main window's layout, as the main dialog does.
  void Open() {
    mainDialog.show();
    sheet.Create(&mainDialog);
    sheet.PlaceInFrame(mainDialog);
  }
  void ClickTab(int index) {
    auto* bar = sheet.TabControl().findChild<QTabBar*>();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
  }
  // Which of the seven template controls are enabled, as a string of 0 and 1.
  std::string EnabledTemplateControls() {
    std::string flags;
    for (const int id : {kInitCheck, kDisplayCheck, kVideoCheck, kAllocCheck, kDisplayButton,
                         kVideoButton, kAllocButton}) {
      flags += sheet.srcPage.Item(id)->isEnabled() ? '1' : '0';
    }
    return flags;
  }

  test::ScriptedPrompt prompt;
  dialogs::ScriptedHost host{prompt};
  FakeOwner owner;
  Dialog mainDialog{dialogs::DialogResource(res::kMainDialog), host};
  SettingsSheet sheet{owner, host};
};

TEST_F(SettingsSheetTest, TheSheetCoversFrame1026WithBothPagesInsideItsTabStrip) {
  Open();
  const QRect frame = mainDialog.ItemRect(res::kSheetFrame);
  EXPECT_EQ(sheet.geometry(), frame);
  const dialogs::TabStrip& tabs = sheet.TabControl();
  EXPECT_TRUE(sheet.rect().contains(tabs.geometry()));
  // The margin around the tab strip is the same on both sides.
  EXPECT_EQ(tabs.x(), frame.width() - tabs.geometry().right() - 1);
  EXPECT_EQ(tabs.y(), frame.height() - tabs.geometry().bottom() - 1);
  EXPECT_EQ(tabs.ItemText(0), "ライブラリ");
  EXPECT_EQ(tabs.ItemText(1), "ソースファイル");
  const QRect area = tabs.DisplayRect().translated(tabs.pos());
  EXPECT_TRUE(area.contains(sheet.libPage.geometry()));
  EXPECT_TRUE(area.contains(sheet.srcPage.geometry()));
  EXPECT_EQ(sheet.ActiveIndex(), 0);
  // Tab goes from the main dialog's last control into the sheet.
  QWidget* next = mainDialog.Item(res::kSaveOnExitCheck)->nextInFocusChain();
  while (next->focusPolicy() == Qt::NoFocus || next->focusProxy()) next = next->nextInFocusChain();
  EXPECT_EQ(next, tabs.findChild<QTabBar*>());
}

TEST_F(SettingsSheetTest, PlaceInFrameShowsTheLibraryPageAndNeedsFrame1026) {
  mainDialog.show();
  sheet.Create(&mainDialog);
  ASSERT_TRUE(sheet.SetActivePage(1));
  sheet.PlaceInFrame(mainDialog);
  EXPECT_EQ(sheet.ActiveIndex(), 0);

  Dialog other(dialogs::DialogResource(res::kAboutDialog), host);
  SettingsSheet lonely(owner, host);
  lonely.Create(&other);
  const QRect before = lonely.geometry();
  lonely.PlaceInFrame(other);
  EXPECT_EQ(lonely.geometry(), before);
}

// The library page reads the record once and sends each click to the main dialog; only
// a Qx530 board has the USB library.
TEST_F(SettingsSheetTest, LibraryPageByProduct) {
  struct Case {
    const char* product;
    bool usbEnabled;
    int usbShown;
    const char* netClick;
  };
  const Case cases[] = {
      {"Qx530", true, 1, "SetOnboardLibraries(0,1)"},
      {"qx530", true, 1, "SetOnboardLibraries(0,1)"},
      {"Qx510", false, 0, "SetOnboardLibraries(0,0)"},
      {"Qx5300", false, 0, "SetOnboardLibraries(0,0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.product);
    FakeOwner fake;
    fake.record.productName = c.product;
    fake.record.boardSystem = 1;
    fake.record.useNetLib = 1;
    fake.record.useUsbLib = 1;
    Dialog window(dialogs::DialogResource(res::kMainDialog), host);
    SettingsSheet s(fake, host);
    s.Create(&window);
    s.PlaceInFrame(window);
    LibraryPage& page = s.libPage;
    EXPECT_EQ(page.IsChecked(res::libpage::kDeviceIdRadio), 1);
    EXPECT_EQ(page.IsChecked(res::libpage::kNetLibCheck), 1);
    EXPECT_EQ(page.IsChecked(res::libpage::kUsbLibCheck), c.usbShown);
    EXPECT_EQ(page.Item(res::libpage::kUsbLibCheck)->isEnabled(), c.usbEnabled);
    EXPECT_EQ(fake.record.useUsbLib, 1);  // the record is not changed by showing

    page.Control<QCheckBox>(res::libpage::kNetLibCheck)->click();
    page.Control<QRadioButton>(res::libpage::kNoDeviceIdRadio)->click();
    page.Control<QRadioButton>(res::libpage::kNoDeviceIdRadio)->click();  // already chosen
    EXPECT_EQ(fake.calls,
              (std::vector<std::string>{c.netClick, "SetBoardSystem(0)", "SetBoardSystem(0)"}));
  }
}

TEST_F(SettingsSheetTest, TheLibraryPageKeepsItsOwnChoicesWhenTheRecordChanges) {
  owner.record.useNetLib = 1;
  Open();
  owner.record.useNetLib = 0;  // the detail dialog took the library out
  ClickTab(1);
  ClickTab(0);
  EXPECT_EQ(sheet.libPage.IsChecked(res::libpage::kNetLibCheck), 1);
  sheet.libPage.Control<QCheckBox>(res::libpage::kUsbLibCheck)->click();
  EXPECT_EQ(owner.calls, std::vector<std::string>{"SetOnboardLibraries(1,1)"});
}

TEST_F(SettingsSheetTest, TheSourcePageIsCreatedWhenItsTabIsFirstChosen) {
  Open();
  EXPECT_FALSE(sheet.srcPage.Created());
  sheet.srcPage.workingOptions.srcEnable = 1;
  sheet.srcPage.workingOptions.srcVideo = 1;
  ClickTab(1);
  EXPECT_TRUE(sheet.srcPage.Created());
  EXPECT_EQ(sheet.srcPage.IsChecked(kEnableCheck), 1);
  EXPECT_EQ(sheet.srcPage.IsChecked(kVideoCheck), 1);
  EXPECT_EQ(sheet.srcPage.IsChecked(kInitCheck), 0);
  EXPECT_EQ(EnabledTemplateControls(), "1000000");
}

// UpdateTemplateControls: 1028 needs srcEnable, the other three check boxes srcInit as
// well, each button its own check box too.
TEST_F(SettingsSheetTest, TemplateControlsFollowTheFlags) {
  struct Case {
    std::array<int, 5> flags;  // srcEnable, srcInit, srcDisp, srcVideo, srcAlloc
    const char* enabled;       // 1028, 1029, 1030, 1031, 1033, 1005, 1032
  };
  const Case cases[] = {
      {{1, 1, 1, 1, 1}, "1111111"}, {{1, 1, 1, 0, 0}, "1111100"}, {{1, 1, 0, 1, 0}, "1111010"},
      {{1, 1, 0, 0, 1}, "1111001"}, {{1, 0, 1, 1, 1}, "1000000"}, {{0, 1, 1, 1, 1}, "0000000"},
      {{0, 0, 0, 0, 0}, "0000000"},
  };
  Open();
  ClickTab(1);
  SourcePage& page = sheet.srcPage;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enabled);
    SourceOptions& o = page.workingOptions;
    o.srcEnable = c.flags[0];
    o.srcInit = c.flags[1];
    o.srcDisp = c.flags[2];
    o.srcVideo = c.flags[3];
    o.srcAlloc = c.flags[4];
    page.UpdateData(dialogs::Exchange::Show);
    page.UpdateTemplateControls();
    EXPECT_EQ(EnabledTemplateControls(), c.enabled);
    EXPECT_TRUE(page.Item(kEnableCheck)->isEnabled());
  }
}

TEST_F(SettingsSheetTest, SourcePageClicksGoIntoWorkingOptionsAndKeepCheckStates) {
  SourceOptions& o = sheet.srcPage.workingOptions;
  o.srcEnable = 1;
  o.srcInit = 1;
  o.srcDisp = 1;
  Open();
  ClickTab(1);
  SourcePage& page = sheet.srcPage;
  EXPECT_EQ(EnabledTemplateControls(), "1111100");
  page.Control<QCheckBox>(kEnableCheck)->click();
  EXPECT_EQ(o.srcEnable, 0);
  EXPECT_EQ(EnabledTemplateControls(), "0000000");
  EXPECT_EQ(page.IsChecked(kDisplayCheck), 1);  // disabled, still checked
  page.Control<QCheckBox>(kEnableCheck)->click();
  EXPECT_EQ(EnabledTemplateControls(), "1111100");
  page.Control<QCheckBox>(kInitCheck)->click();
  EXPECT_EQ(o.srcInit, 0);
  EXPECT_EQ(EnabledTemplateControls(), "1000000");
  EXPECT_EQ(page.IsChecked(kDisplayCheck), 1);
  page.Control<QCheckBox>(kInitCheck)->click();
  // A template's check box switches its own button only.
  page.Control<QCheckBox>(kAllocCheck)->click();
  EXPECT_EQ(o.srcAlloc, 1);
  EXPECT_EQ(EnabledTemplateControls(), "1111101");
  page.Control<QCheckBox>(kDisplayCheck)->click();
  EXPECT_EQ(o.srcDisp, 0);
  EXPECT_EQ(EnabledTemplateControls(), "1111001");
  // Coming back to the page shows workingOptions again.
  ClickTab(0);
  o.srcVideo = 1;
  ClickTab(1);
  EXPECT_EQ(page.IsChecked(kVideoCheck), 1);
}

// Each settings dialog gets its group of workingOptions; Cancel gives nothing back, OK
// the whole group, changed or not, and nothing outside it.
TEST_F(SettingsSheetTest, SettingsDialogsReplaceTheirGroupOnlyOnOk) {
  SourceOptions& o = sheet.srcPage.workingOptions;
  o.srcEnable = o.srcInit = o.srcDisp = o.srcVideo = o.srcAlloc = 1;
  o.dispSizeX = 9999;  // outside the up-down range: shown as 2046
  o.dispPlane = 0;     // not a plane: becomes 1
  o.dispOvlPlane = 0;
  o.vpCamType[0] = 3;  // not a Qx530 camera: becomes 0
  o.vpCamType[2] = 3;  // a port whose tab is not shown keeps it
  o.vpUse[0] = 1;
  o.allocNum = 4;
  o.allocSize = 5;  // not a screen size: becomes "256 x 256"
  Open();
  ClickTab(1);
  struct Case {
    int button;
    int layout;
  };
  for (const Case& c :
       {Case{kDisplayButton, res::kDisplayDialog}, Case{kVideoButton, res::kVideoDialog},
        Case{kAllocButton, res::kAllocationDialog}}) {
    SCOPED_TRACE(c.layout);
    const SourceOptions before = o;
    host.ExpectDialog([](Dialog& d) { d.Control<QPushButton>(IDCANCEL)->click(); });
    sheet.srcPage.Control<QPushButton>(c.button)->click();
    EXPECT_EQ(o, before);
    host.ExpectDialog([](Dialog& d) { d.Command(IDOK); });
    sheet.srcPage.Control<QPushButton>(c.button)->click();
    EXPECT_EQ(host.runs.back(), (dialogs::ScriptedHost::Run{c.layout, IDOK}));
  }
  EXPECT_EQ(o.dispSizeX, 2046);
  EXPECT_EQ(o.dispPlane, 1);
  EXPECT_EQ(o.vpCamType[0], 0);
  EXPECT_EQ(o.vpCamType[2], 3);
  EXPECT_EQ(o.allocSize, 0x01000100);
  EXPECT_EQ(o.allocNum, 4);
  EXPECT_EQ(o.srcAlloc, 1);
  EXPECT_EQ(host.PendingScripts(), 0u);
}

}  // namespace
}  // namespace tessel
