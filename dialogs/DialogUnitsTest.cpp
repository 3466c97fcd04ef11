/*
 * Pins the rounding of MulDiv, the edge-by-edge mapping of ToPixels and the font that layouts
 * resolve to, with its base units.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

#include "dialogs/DialogUnits.h"

namespace tessel::dialogs {
namespace {

TEST(DialogUnitsTest, MulDivRoundsHalvesAwayFromZero) {
  struct Case {
    int a, b, c, expected;
  };
  // Halves decide the rounding: 5 * 9 / 8 = 5.625 gives 6, -3 * 6 / 4 = -4.5 gives -5, and a
  // negative divisor flips the sign.
  for (const Case& t : {Case{3, 6, 4, 5},
                        {1, 6, 4, 2},
                        {1, 5, 4, 1},
                        {5, 9, 8, 6},
                        {-3, 6, 4, -5},
                        {7, 16, 8, 14},
                        {2, 3, -4, -2}}) {
    EXPECT_EQ(MulDiv(t.a, t.b, t.c), t.expected) << t.a << "*" << t.b << "/" << t.c;
  }
}

TEST(DialogUnitsTest, EdgesAreMappedSoThatTouchingRectanglesStillTouch) {
  const DialogBaseUnits units{7, 15};  // 1.75 and 1.875 pixels a unit
  // Left edge 6 * 7 / 4 = 10.5 gives 11, right edge 66 * 7 / 4 = 115.5 gives 116, so the width is
  // 105; the second rectangle then starts at 116.
  const QRect left = ToPixels({6, 8, 60, 8}, units);
  const QRect right = ToPixels({66, 6, 126, 12}, units);
  EXPECT_EQ(left.x() + left.width(), right.x());
  EXPECT_EQ(left, QRect(11, 15, 105, 15));
  EXPECT_EQ(right, QRect(116, 11, 220, 23));
}

TEST(DialogUnitsTest, TheDialogFontIsTheCjkSansAtTheLayoutsSize) {
  DialogTemplate layout;
  layout.fontPoints = 9;
  const QFont font = DialogFont(layout);
  // QFontInfo reports the family actually matched, so this fails when the font is not installed
  // and a fallback is used.
  EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("IPAGothic"));
  EXPECT_EQ(font.pointSize(), 9);
  const DialogBaseUnits units = BaseUnitsOf(font);
  // Between the average Latin letter and a full-width character of the font.
  const QFontMetrics metrics(font);
  EXPECT_GT(units.x, metrics.horizontalAdvance(QLatin1Char('x')));
  EXPECT_LT(units.x, metrics.horizontalAdvance(QChar(0x3042)));
  EXPECT_EQ(units.y, metrics.height());
}

}  // namespace
}  // namespace tessel::dialogs
