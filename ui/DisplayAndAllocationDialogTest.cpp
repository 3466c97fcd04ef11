/*
 * Drives DisplayDialog and ScreenAllocationDialog through a ScriptedHost. Each test sets the
 * dialog's fields and queues a script with ExpectDialog before calling DoModal. The script
 * inspects and works the controls while the dialog runs. The test then checks DoModal's result and
 * the fields. The prompt records every message box the dialogs show, so a refused OK can be
 * checked by its text and kind. Every script leaves the dialog ended, by a Command(IDOK) that is
 * accepted or by EndDialog.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "dialogs/CommonControls.h"
#include "dialogs/testing/ScriptedHost.h"
#include "res/SheetLayouts.h"
#include "tests/support/ScriptedPrompt.h"
#include "ui/DisplayDialog.h"
#include "ui/ScreenAllocationDialog.h"

namespace tessel {
namespace {

using dialogs::DropDownList;
using dialogs::IDCANCEL;
using dialogs::IDOK;
using dialogs::UpDownControl;
using namespace res::disp;

// The text OnOK shows when the overlay plane is not below the display plane; it must match
// DisplayDialog.cpp character for character.
constexpr const char* kPlaneMessage =
    "オーバレイ表示プレーン番号は、映像表示プレーン番号よりも小さい番号を指定してください。";

class DisplayAndAllocationDialogTest : public ::testing::Test {
 protected:
  // A display dialog with ordinary values.
  void SetUpDisplay(DisplayDialog& d) {
    // Display plane 2 over overlay 1 passes OnOK's check, so tests that leave the planes alone can
    // end with OK; 512 is the width the edit tests expect to be kept.
    d.dispSizeX = 512;
    d.dispSizeY = 480;
    d.dispStartX = 0;
    d.dispStartY = 0;
    d.dispPlane = 2;
    d.dispOvlPlane = 1;
    d.dispPalette = 1;
  }
  static DropDownList& List(dialogs::Dialog& d, int id) { return *d.Control<DropDownList>(id); }
  // Every row text of a list, in order, so a whole list can be compared in one assertion.
  static std::vector<std::string> Labels(const DropDownList& list) {
    std::vector<std::string> labels;
    for (int i = 0; i < list.Count(); ++i) labels.push_back(list.String(i));
    return labels;
  }

  test::ScriptedPrompt prompt;
  // The host runs each dialog against the queued scripts and sends its message boxes to prompt,
  // which keeps them in shown.
  dialogs::ScriptedHost host{prompt};
};

TEST_F(DisplayAndAllocationDialogTest,
       DisplayListsHoldTheirTablesAndCodesNotOfferedBecomeTheFirstEntry) {
  struct Case {
    std::int32_t plane, overlay, palette;
    int planeRow, overlayRow, paletteRow;
    std::int32_t planeAfter, overlayAfter, paletteAfter;
  };
  // The plane list holds codes 1 to 8 in rows 0 to 7. The overlay list adds code 0 in row 8, and
  // the palette list holds 1 to 4 and then 0 in row 4. So 6/5/3 opens on rows 5/4/2, and a code
  // found in no row opens on row 0.
  const Case cases[] = {
      {6, 5, 3, 5, 4, 2, 6, 5, 3},
      {8, 0, 0, 7, 8, 4, 8, 0, 0},  // "オーバレイ表示なし" in both lists
      {0, 9, 7, 0, 0, 0, 1, 1, 1},  // not in the tables: the first rows
      {9, -1, 5, 0, 0, 0, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.plane << "/" << c.overlay << "/" << c.palette);
    DisplayDialog dialog(host);
    SetUpDisplay(dialog);
    dialog.dispPlane = c.plane;
    dialog.dispOvlPlane = c.overlay;
    dialog.dispPalette = c.palette;
    host.ExpectDialog([&](dialogs::Dialog& d) {
      EXPECT_EQ(List(d, kPlaneList).Count(), 8);
      EXPECT_EQ(List(d, kPlaneList).String(7), "プレーンNo.8");
      EXPECT_EQ(List(d, kOverlayPlaneList).Count(), 9);
      EXPECT_EQ(List(d, kOverlayPlaneList).String(8), "オーバレイ表示なし");
      EXPECT_EQ(Labels(List(d, kPaletteList)),
                (std::vector<std::string>{"パレットNo.1", "パレットNo.2", "パレットNo.3",
                                          "パレットNo.4", "オーバレイ表示なし"}));
      EXPECT_EQ(List(d, kPlaneList).CurSel(), c.planeRow);
      EXPECT_EQ(List(d, kOverlayPlaneList).CurSel(), c.overlayRow);
      EXPECT_EQ(List(d, kPaletteList).CurSel(), c.paletteRow);
      d.EndDialog(IDCANCEL);
    });
    // Even though the script ends with Cancel, an unmatched code has already been replaced by the
    // first row's code 1, as the After columns show.
    dialog.DoModal();
    EXPECT_EQ(dialog.dispPlane, c.planeAfter);
    EXPECT_EQ(dialog.dispOvlPlane, c.overlayAfter);
    EXPECT_EQ(dialog.dispPalette, c.paletteAfter);
  }
}

TEST_F(DisplayAndAllocationDialogTest, TheOverlayPlaneMustLieBelowTheDisplayPlane) {
  struct Case {
    int planeRow, overlayRow;
    bool accepted;
  };
  // Row r is plane r+1, and overlay row 8 is code 0, which OnOK never refuses. So {5,5} puts
  // overlay 6 over display 6 and is refused, while {0,8} is accepted.
  const Case cases[] = {
      {5, 4, true},   // display 6, overlay 5
      {5, 5, false},  // overlay 6
      {5, 6, false},  // overlay 7
      {0, 8, true},   // no overlay, display 1
      {7, 8, true},   // no overlay, display 8
      {0, 0, false},  // overlay 1, display 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.planeRow << "/" << c.overlayRow);
    prompt.shown.clear();
    DisplayDialog dialog(host);
    SetUpDisplay(dialog);
    host.ExpectDialog([&](dialogs::Dialog& d) {
      List(d, kPlaneList).SetCurSel(c.planeRow);
      List(d, kOverlayPlaneList).SetCurSel(c.overlayRow);
      // Palette row 4 and width 640 differ from the setup, so the checks can tell whether OnOK
      // read them.
      List(d, kPaletteList).SetCurSel(4);
      d.SetItemText(kSizeXEdit, "640");
      d.Command(IDOK);
      if (c.accepted) return;
      // A refused OK returns before EndDialog, so the dialog stays open for the user to choose
      // again.
      EXPECT_FALSE(d.Ended());
      // Nothing after the planes was read.
      auto& display = static_cast<DisplayDialog&>(d);
      EXPECT_EQ(display.dispPalette, 1);
      EXPECT_EQ(display.dispSizeX, 512);
      d.EndDialog(IDCANCEL);
    });
    const int result = dialog.DoModal();
    if (c.accepted) {
      EXPECT_EQ(result, IDOK);
      EXPECT_TRUE(prompt.shown.empty());
      EXPECT_EQ(dialog.dispPalette, 0);  // the palette keeps its own choice
      EXPECT_EQ(dialog.dispSizeX, 640);
    } else {
      EXPECT_EQ(result, IDCANCEL);
      EXPECT_EQ(prompt.shown,
                (std::vector<test::ShownMessage>{{kPlaneMessage, MessageKind::Error}}));
    }
  }
}

TEST_F(DisplayAndAllocationDialogTest,
       AnOverlayValueOutsideTheTableOpensOnPlaneOneAndIsRefusedWithPlaneOne) {
  DisplayDialog dialog(host);
  SetUpDisplay(dialog);
  dialog.dispPlane = 1;
  // 12 is in no overlay row, so the list opens on row 0, overlay 1. With display plane 1, each OK
  // is refused until row 8, no overlay, is chosen.
  dialog.dispOvlPlane = 12;
  host.ExpectDialog([](dialogs::Dialog& d) {
    d.Command(IDOK);
    EXPECT_FALSE(d.Ended());
    d.Command(IDOK);
    EXPECT_FALSE(d.Ended());
    List(d, kOverlayPlaneList).SetCurSel(8);
    d.Command(IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // One message per refused OK.
  EXPECT_EQ(prompt.shown.size(), 2u);
  EXPECT_EQ(dialog.dispOvlPlane, 0);
}

TEST_F(DisplayAndAllocationDialogTest, NumberEditsTakeTheLeadingNumberAsTypedOrKeepTheValue) {
  struct Case {
    const char* typed;
    std::int32_t stored;
  };
  // ItemInt reads the leading number, so "12abc" gives 12 and " -3" gives -3. Text with no leading
  // number, "abc" or "", keeps 512. 5000 is stored although the arrows stop at 2046.
  const Case cases[] = {{"12abc", 12}, {"abc", 512}, {"5000", 5000}, {" -3", -3}, {"", 512}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    DisplayDialog dialog(host);
    SetUpDisplay(dialog);
    host.ExpectDialog([&](dialogs::Dialog& d) {
      EXPECT_EQ(d.ItemText(kSizeXEdit), "512");
      // Typed by the user: the edit takes letters, blanks and a sign as well as digits.
      QLineEdit* edit = d.Control<QLineEdit>(kSizeXEdit);
      // Selecting all and deleting empties the edit, so its text is exactly c.typed afterwards.
      edit->selectAll();
      QTest::keyClick(edit, Qt::Key_Delete);
      QTest::keyClicks(edit, QString::fromUtf8(c.typed));
      EXPECT_EQ(d.ItemText(kSizeXEdit), c.typed);
      d.Command(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.dispSizeX, c.stored);
  }
}

TEST_F(DisplayAndAllocationDialogTest, SteppingStopsAtEachRangeEnd) {
  struct Case {
    int edit;
    std::int32_t DisplayDialog::*value;
    int lower, upper;
  };
  const Case cases[] = {
      {kSizeXEdit, &DisplayDialog::dispSizeX, 1, 2046},
      {kSizeYEdit, &DisplayDialog::dispSizeY, 1, 1023},
      {kStartXEdit, &DisplayDialog::dispStartX, 0, 2046},
      {kStartYEdit, &DisplayDialog::dispStartY, 0, 1023},
  };
  for (const Case& c : cases) {
    for (const bool up : {false, true}) {
      SCOPED_TRACE(::testing::Message() << c.edit << (up ? " up" : " down"));
      DisplayDialog dialog(host);
      SetUpDisplay(dialog);
      // Starting one step inside the end, three presses would pass it by two; the value must stop
      // at the end.
      dialog.*c.value = up ? c.upper - 1 : c.lower + 1;
      host.ExpectDialog([&](dialogs::Dialog& d) {
        for (int i = 0; i < 3; ++i) QTest::keyClick(d.Item(c.edit), up ? Qt::Key_Up : Qt::Key_Down);
        d.Command(IDOK);
      });
      EXPECT_EQ(dialog.DoModal(), IDOK);
      EXPECT_EQ(dialog.*c.value, up ? c.upper : c.lower);
    }
  }
  // The number of screens, 1 to 256.
  for (const bool up : {false, true}) {
    ScreenAllocationDialog dialog(host);
    // 255 up or 2 down: three steps would pass the range 1 to 256 by two.
    dialog.allocNum = up ? 255 : 2;
    host.ExpectDialog([up](dialogs::Dialog& d) {
      auto* spin = d.Control<UpDownControl>(res::alloc::kCountSpin);
      for (int i = 0; i < 3; ++i) (up ? spin->Step(+1) : spin->Step(-1));
      d.Command(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.allocNum, up ? 256 : 1);
  }
}

TEST_F(DisplayAndAllocationDialogTest, SteppingTheXSizeTo1024WritesPlainDigits) {
  DisplayDialog dialog(host);
  SetUpDisplay(dialog);
  dialog.dispSizeX = 1022;
  host.ExpectDialog([](dialogs::Dialog& d) {
    auto* spin = d.Control<UpDownControl>(kSizeXSpin);
    // Two clicks from 1022 reach 1024, and the edit must show plain digits, since ItemInt reads
    // only a leading number.
    spin->UpArrow()->click();
    spin->UpArrow()->click();
    EXPECT_EQ(d.ItemText(kSizeXEdit), "1024");
    d.Command(IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.dispSizeX, 1024);
}

TEST_F(DisplayAndAllocationDialogTest, AllocationTakesTheChosenRowsAndAnyNumberWithoutChecks) {
  using namespace res::alloc;
  ScreenAllocationDialog dialog(host);
  dialog.allocNum = 4;
  // A size code in no row opens the size list on row 0. allocAttr 4 opens the attribute list on
  // row 1, "RGB".
  dialog.allocSize = 0x01E00200;  // not a screen size
  dialog.allocAttr = 4;
  host.ExpectDialog([](dialogs::Dialog& d) {
    EXPECT_EQ(List(d, kSizeList).Count(), 19);
    EXPECT_EQ(List(d, kSizeList).String(0), "256 x 256");
    EXPECT_EQ(List(d, kSizeList).CurSel(), 0);
    EXPECT_EQ(Labels(List(d, kAttributeList)), (std::vector<std::string>{"BW", "RGB"}));
    EXPECT_EQ(List(d, kAttributeList).CurSel(), 1);
    EXPECT_EQ(d.ItemText(kCountEdit), "4");
    // 0 lies below the spin range, yet OnOK stores it: the range binds only the arrows.
    d.SetItemText(kCountEdit, "0");
    List(d, kSizeList).SetCurSel(5);
    List(d, kAttributeList).SetCurSel(0);
    d.Command(IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.allocNum, 0);
  EXPECT_EQ(dialog.allocSize, 0x02000200);  // "512 x 512"
  EXPECT_EQ(dialog.allocAttr, 0);
}

}  // namespace
}  // namespace tessel
