// The sheet in the real program on a Wine-style prefix on disk: values changed in the
// display, video input and allocation dialogs reach main.c through a generation run, and
// only through one.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <filesystem>

#include "dialogs/CommonControls.h"
#include "dialogs/testing/ScriptedHost.h"
#include "platform/Codepage.h"
#include "platform/HostFileSystem.h"
#include "platform/WineRegistry.h"
#include "res/ResourceIds.h"
#include "res/SheetLayouts.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestPrefix.h"
#include "window/Application.h"
#include "window/MainDialog.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;
using dialogs::Dialog;
using dialogs::DropDownList;
using dialogs::IDCANCEL;
using dialogs::IDOK;

// Finds the QTabBar inside the strip and clicks the centre of tab `index`, so the page changes
// through a mouse event as it would for a user.
void ClickTab(const dialogs::TabStrip& tabs, int index) {
  auto* bar = tabs.findChild<QTabBar*>();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

class SheetEndToEndTest : public ::testing::Test {
 protected:
  // The project is later looked for under SDK/Users/Board, and the settings file under work, which
  // becomes the working directory until TearDown restores the one saved in `previous`.
  void SetUp() override {
    prefix.RegisterSdk("Qx510", "C:\\SDK");
    fs::create_directories(prefix.HostC("SDK/Users"));
    fs::create_directories(prefix.HostC("work"));
    previous = fs::current_path();
    fs::current_path(prefix.HostC("work"));
  }
  void TearDown() override { fs::current_path(previous); }

  // One program run; `script` drives the main dialog, `settingsScripts` the dialogs it
  // opens, in order.
  void RunProgram(std::function<void(MainDialog&)> script,
                  std::vector<dialogs::ScriptedHost::Script> settingsScripts = {}) {
    // The registry is read from system.reg on every call, so each run sees the prefix as it is on
    // disk at that moment.
    const WineRegistry registry = WineRegistry::FromFile(prefix.Root() / "system.reg");
    HostFileSystem files(prefix.Drives());
    RandomUuidSource uuids;
    const Services services{registry, files, uuids};
    // The main dialog's script is queued first and the settings scripts after it, in the order
    // their dialogs open; the cast assumes the first dialog shown is the main dialog.
    host.ExpectDialog([&script](Dialog& d) { script(static_cast<MainDialog&>(d)); });
    for (auto& s : settingsScripts) host.ExpectDialog(std::move(s));
    Application app(services, host);
    app.Run();
    // A script still pending means a dialog that was expected never opened.
    EXPECT_EQ(host.PendingScripts(), 0u);
  }

  // On the source page: opens the display, video input and allocation dialogs in turn.
  static void OpenTheThreeDialogs(MainDialog& d) {
    // Tab 1 shows the source page, whose buttons are clicked only after it is current.
    ClickTab(d.sheet.TabControl(), 1);
    SourcePage& page = d.sheet.srcPage;
    for (const int button :
         {res::srcpage::kDisplayButton, res::srcpage::kVideoButton, res::srcpage::kAllocButton}) {
      // The clicks open display, video input and allocation in this order, which is the order of
      // the scripts from ChangeTheThreeDialogs.
      page.Control<QPushButton>(button)->click();
    }
  }

  // What the user changes in the three dialogs.
  static std::vector<dialogs::ScriptedHost::Script> ChangeTheThreeDialogs() {
    using namespace res;
    return {
        [](Dialog& d) {
          d.Control<QLineEdit>(disp::kSizeXEdit)->setText("640");
          // One Up key press adds one to the Y size, which is why main.c is expected to hold ysize
          // 481.
          QTest::keyClick(d.Item(disp::kSizeYEdit), Qt::Key_Up);
          d.Control<DropDownList>(disp::kPlaneList)->SetCurSel(2);         // プレーンNo.3
          d.Control<DropDownList>(disp::kOverlayPlaneList)->SetCurSel(1);  // プレーンNo.2
          d.Control<DropDownList>(disp::kPaletteList)->SetCurSel(3);       // パレットNo.4
          d.Control<QPushButton>(IDOK)->click();
        },
        [](Dialog& d) {
          // Port 0: a YUV camera with a delay; NTSC port 0 (slot 2) in use and the default.
          d.Control<DropDownList>(video::kCameraList)->SetCurSel(3);
          d.Control<QCheckBox>(video::kDelayCheck)->click();
          d.Control<QLineEdit>(video::kHDelayEdit)->setText("100");
          d.Control<QCheckBox>(video::kSlotChecks[2])->click();
          d.Control<QRadioButton>(video::kSlotRadios[2])->click();
          ClickTab(*d.Control<dialogs::TabStrip>(video::kPortTabs), 1);
          d.Control<DropDownList>(video::kFrameSizeList)->SetCurSel(11);  // 640 x 480
          d.Control<QPushButton>(IDOK)->click();
        },
        [](Dialog& d) {
          // A count of 3 becomes the loop bound `i<3`, and size 11 with attribute 1 becomes
          // AllocRGBImg( IMG_FS_1024H_1024V ).
          d.Control<QLineEdit>(alloc::kCountEdit)->setText("3");
          d.Control<DropDownList>(alloc::kSizeList)->SetCurSel(11);      // 1024 x 1024
          d.Control<DropDownList>(alloc::kAttributeList)->SetCurSel(1);  // RGB
          d.Control<QPushButton>(IDOK)->click();
        },
    };
  }

  // `prompt` is declared before `host` because the host is built from it and members are
  // initialised in declaration order.
  test::TestPrefix prefix;
  fs::path previous;
  test::ScriptedPrompt prompt;
  dialogs::ScriptedHost host{prompt};
};

TEST_F(SheetEndToEndTest, TheDialogsValuesReachMainCThroughAGenerationRun) {
  RunProgram(
      [](MainDialog& d) {
        d.SetItemText(res::kProjectNameEdit, "Board");
        OpenTheThreeDialogs(d);
        // OK runs the generation; IDCANCEL then closes the main dialog so that the run ends.
        d.Control<QPushButton>(IDOK)->click();  // 作成
        d.Command(IDCANCEL);
      },
      ChangeTheThreeDialogs());
  // The last message shown must be the completion message, which appears only after a successful
  // generation.
  ASSERT_FALSE(prompt.shown.empty());
  ASSERT_EQ(prompt.shown.back().text, "完了しました！");

  fs::path mainC;
  // The folder that holds main.c under the project is not fixed here, so the search is recursive
  // and keeps the last match.
  for (const auto& entry : fs::recursive_directory_iterator(prefix.HostC("SDK/Users/Board"))) {
    if (entry.path().filename() == "main.c") mainC = entry.path();
  }
  ASSERT_FALSE(mainC.empty());
  // main.c is written in CP932 and is converted to UTF-8 before it is compared with the expected
  // lines.
  const std::string text = Cp932ToUtf8(test::ReadBytes(mainC));
  const auto contains = [&text](const std::string& piece) {
    return text.find(piece) != std::string::npos;
  };
  for (const char* piece : {
           "cfgdisp.xsize          = 640;",
           "cfgdisp.ysize          = 481;",
           "cfgdisp.disp_plane     = DISP_PLANE_3;",
           "cfgdisp.overlay_plane  = DISP_PLANE_2;",
           "cfgdisp.overlay_pallet = DISP_PALLET_4;",
           "ret = SelectCamera( CAMERA_PORT0, YUV_CAMERA );",
           "ret = SetVFDelay( 100, 0 );",
           "ret = SetVideoFrame( INTERLACE, VIDEO_FS_640H_480V );",
           "for( i=0; i<3; i++ ){",
           "gImgID[i] = AllocRGBImg( IMG_FS_1024H_1024V );",
       }) {
    EXPECT_TRUE(contains(piece)) << piece;
  }
  // The default port, NTSC port 0, is set up last so that it stays active.
  EXPECT_LT(text.find("ActiveVideoPort( VIDEO_PORT0 )"),
            text.find("ActiveVideoPort( NTSC_PORT0 )"));
}

TEST_F(SheetEndToEndTest, ClosingWithoutARunLeavesTheSourceItemsOfTheSettingsFile) {
  const fs::path ini = prefix.HostC("work/Tessel2.ini");
  // The first run only closes, which gives the settings file as written without any changes.
  RunProgram([](MainDialog& d) { d.Command(IDCANCEL); });
  const std::string before = test::ReadBytes(ini);
  ASSERT_FALSE(before.empty());

  RunProgram(
      [](MainDialog& d) {
        OpenTheThreeDialogs(d);
        // The working options already hold the dialogs' values, such as dispSizeX 640 and srcAlloc
        // 0 after this click, but they are not yet in the file.
        d.sheet.srcPage.Control<QCheckBox>(res::srcpage::kAllocCheck)->click();
        EXPECT_EQ(d.WorkingOptions().dispSizeX, 640);
        EXPECT_EQ(d.WorkingOptions().srcAlloc, 0);
        d.Command(IDCANCEL);  // 1045 is on: saves without asking
      },
      ChangeTheThreeDialogs());
  // No prompt appears, and the file's bytes match the first run's, so nothing from the dialogs
  // reached it without a generation run.
  EXPECT_TRUE(prompt.shown.empty());
  EXPECT_EQ(test::ReadBytes(ini), before);
}

}  // namespace
}  // namespace tessel
