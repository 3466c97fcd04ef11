// Number edits with up-down arrows, and the radio-group exchange.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <array>
#include <limits>

#include "dialogs/CommonControls.h"
#include "dialogs/Dialog.h"
#include "dialogs/testing/ScriptedHost.h"
#include "tests/support/ScriptedPrompt.h"

namespace tessel::dialogs {
namespace {

// kRadio0 to kRadio2 have consecutive ids and form one group, since kRadio0 carries kGroup; kOther
// carries kGroup too, so it starts a group of its own.
constexpr int kEdit = 100;
constexpr int kSpin = 101;
constexpr int kRadio0 = 200;
constexpr int kRadio1 = 201;
constexpr int kRadio2 = 202;
constexpr int kOther = 203;

constexpr std::array kControls = {
    ControlTemplate{kEdit, ControlKind::Edit, "", {10, 22, 40, 12}, kNumber},
    ControlTemplate{kSpin, ControlKind::UpDown, "", {0, 0, 0, 0}},
    ControlTemplate{kRadio0, ControlKind::RadioButton, "0", {10, 70, 20, 10}, kGroup},
    ControlTemplate{kRadio1, ControlKind::RadioButton, "1", {40, 70, 20, 10}},
    ControlTemplate{kRadio2, ControlKind::RadioButton, "2", {70, 70, 20, 10}},
    ControlTemplate{kOther, ControlKind::RadioButton, "X", {100, 70, 20, 10}, kGroup},
};
constexpr DialogTemplate kLayout{905, "数値", 160, 90, 8, kCaption | kSystemMenu, kControls};

class UpDownTest : public ::testing::Test {
 protected:
  test::ScriptedPrompt prompt;
  ScriptedHost host{prompt};
  Dialog dialog{kLayout, host};
  // Members are initialised in declaration order: the host needs the prompt, the dialog needs the
  // host, and the two control references need the dialog.
  UpDownControl& spin = *dialog.Control<UpDownControl>(kSpin);
  QLineEdit& edit = *dialog.Control<QLineEdit>(kEdit);
};

// Leading blanks and one sign are skipped and digits are read until the first non-digit; no
// digits, or a value outside int32, gives nullopt.
TEST(ReadIntegerTest, ReadsTheNumberAtTheStartOfTheText) {
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
      {"12", 12},
      {"12abc", 12},
      {"  -5x", -5},
      {"\t+7", 7},
      {"1 2", 1},
      {"007", 7},
      {"2147483647", kMax},
      {"-2147483648", kMin},
      {"abc", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"- 5", std::nullopt},
      {"１２", std::nullopt},  // full-width digits are not digits
      {"2147483648", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    // Printing the text names the case that failed.
    EXPECT_EQ(ReadInteger(text), expected) << '"' << text << '"';
  }
}

TEST_F(UpDownTest, TheArrowsSitInsideTheRightEndOfTheEditBeforeThem) {
  // The edit's own layout rectangle: the arrows take its right end, and the edit is shortened to
  // end one pixel before them.
  const QRect layoutRect = dialog.ToPixels({10, 22, 40, 12});
  EXPECT_EQ(spin.Buddy(), &edit);
  EXPECT_EQ(spin.geometry().right(), layoutRect.right());
  EXPECT_EQ(spin.geometry().top(), layoutRect.top());
  EXPECT_EQ(spin.height(), layoutRect.height());
  EXPECT_EQ(edit.geometry().right() + 1, spin.geometry().left());
  EXPECT_GT(edit.width(), spin.width());
  // With no focus of their own, the arrows leave the keyboard focus in the edit.
  EXPECT_EQ(spin.focusPolicy(), Qt::NoFocus);
}

TEST_F(UpDownTest, ArrowsAndArrowKeysStepInsideTheRangeAndWritePlainDigits) {
  spin.SetRange(1, 2046);
  spin.SetPos(1022);
  EXPECT_EQ(dialog.ItemText(kEdit), "1022");
  // A click and the Up key each step once, so 1022 becomes 1024.
  spin.UpArrow()->click();
  QTest::keyClick(&edit, Qt::Key_Up);
  EXPECT_EQ(dialog.ItemText(kEdit), "1024");  // no thousands separator
  EXPECT_EQ(spin.Pos(), 1024);

  spin.SetPos(2045);
  // From 2045, three steps stop at the upper bound 2046.
  for (int i = 0; i < 3; ++i) QTest::keyClick(&edit, Qt::Key_Up);
  EXPECT_EQ(spin.Pos(), 2046);
  spin.SetPos(2);
  // From 2, three clicks down stop at the lower bound 1, and the Down key then changes nothing.
  for (int i = 0; i < 3; ++i) spin.DownArrow()->click();
  EXPECT_EQ(dialog.ItemText(kEdit), "1");
  QTest::keyClick(&edit, Qt::Key_Down);
  EXPECT_EQ(dialog.ItemText(kEdit), "1");

  spin.SetRange(10, 640000);
  spin.SetPos(639999);
  // From 639999, the second step stops at 640000, a position above 65535.
  spin.Step(+1);
  spin.Step(+1);
  EXPECT_EQ(dialog.ItemText(kEdit), "640000");
}

TEST_F(UpDownTest, SteppingStartsFromATypedNumberMovedIntoTheRange) {
  spin.SetRange(0, 1023);
  spin.SetPos(500);
  edit.setText("700");
  // The typed 700 replaces the position 500 as the start, so one step gives 701.
  spin.Step(+1);
  EXPECT_EQ(dialog.ItemText(kEdit), "701");
  edit.setText("5000");
  // 5000 is first moved to the bound 1023, then stepped down to 1022.
  spin.Step(-1);
  EXPECT_EQ(dialog.ItemText(kEdit), "1022");
  edit.clear();  // no number: the arrows go on from the position
  spin.Step(-1);
  EXPECT_EQ(dialog.ItemText(kEdit), "1021");
  // The program's own position is kept inside the range.
  spin.SetPos(-3);
  EXPECT_EQ(dialog.ItemText(kEdit), "0");
}

TEST_F(UpDownTest, DisabledArrowsLeaveTheArrowKeysAlone) {
  spin.SetRange(0, 10);
  spin.SetPos(5);
  // Disabling the up-down by its id disables its arrows and stops the arrow keys from stepping the
  // edit.
  dialog.EnableItem(kSpin, false);
  QTest::keyClick(&edit, Qt::Key_Up);
  EXPECT_EQ(dialog.ItemText(kEdit), "5");
  EXPECT_FALSE(spin.UpArrow()->isEnabled());
}

TEST_F(UpDownTest, RadioExchangeGivesThePositionInTheGroup) {
  class RadioDialog final : public Dialog {
   public:
    explicit RadioDialog(DialogHost& host) : Dialog(kLayout, host) {}
    int index = 2;

   protected:
    // The group that begins at kRadio0 is exchanged with `index`, the position of the checked
    // button in that group.
    void ExchangeValues(DataExchange& dx) override { dx.Radio(kRadio0, index); }
  } radios(host);
  // kOther is checked first to show that a Show of the first group leaves it untouched.
  radios.SetChecked(kOther, 1);
  radios.UpdateData(Exchange::Show);
  EXPECT_EQ(radios.IsChecked(kRadio2), 1);
  EXPECT_EQ(radios.IsChecked(kOther), 1);  // another group
  radios.SetChecked(kRadio1, 1);
  // With kRadio1 checked, Collect reads position 1.
  radios.UpdateData(Exchange::Collect);
  EXPECT_EQ(radios.index, 1);
  radios.SetChecked(kRadio1, 0);
  // With no button of the group checked, Collect gives -1.
  radios.UpdateData(Exchange::Collect);
  EXPECT_EQ(radios.index, -1);
  radios.SetChecked(kRadio0, 1);
  radios.UpdateData(Exchange::Show);  // -1 clears the group
  EXPECT_EQ(radios.CheckedRadio(kRadio0), -1);
}

}  // namespace
}  // namespace tessel::dialogs
