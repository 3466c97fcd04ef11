/*
 * Turns layouts drawn in dialog units into pixels: the font of a layout is built first, its
 * measured base units then scale each rectangle edge through a rounding multiply-divide. The
 * program font is the same font at the default template's size.
 */
#include "dialogs/DialogUnits.h"

#include <QFontMetrics>
#include <cstdlib>

namespace tessel::dialogs {

DialogBaseUnits BaseUnitsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  // The width of all 52 letters at once; dividing by 26 gives twice the average, and (n + 1) / 2
  // rounds that half up: 364 pixels give 14, then 7.
  const int letters = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  const int latin = (letters / 26 + 1) / 2;
  const int fullWidth = metrics.horizontalAdvance(QChar(0x3042));  // あ
  // Mean of the Latin average and the full-width glyph, rounded half up: 7 and 12 give (7 + 12 +
  // 1) / 2 = 10.
  return {(latin + fullWidth + 1) / 2, metrics.height()};
}

QFont DialogFont(const DialogTemplate& layout) {
  QFont font(QString::fromUtf8(kDialogFontFamily));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(layout.fontPoints);
  return font;
}

QFont ProgramFont() { return DialogFont(DialogTemplate{}); }

int MulDiv(int a, int b, int c) {
  const long long product = static_cast<long long>(a) * b;
  const long long divisor = c;
  // The product is taken in 64 bits so that a * b cannot overflow int. Adding half the divisor to
  // the magnitude rounds halves away from zero: 3 * 6 / 4 gives (18 + 2) / 4 = 5.
  const long long magnitude = (std::llabs(product) + std::llabs(divisor) / 2) / std::llabs(divisor);
  return static_cast<int>((product < 0) != (divisor < 0) ? -magnitude : magnitude);
}

QRect ToPixels(const DialogRect& rect, DialogBaseUnits units) {
  // The edges are mapped one by one, so that controls that touch in dialog units still
  // touch in pixels.
  const int left = MulDiv(rect.x, units.x, 4);
  const int top = MulDiv(rect.y, units.y, 8);
  // The right edge comes from x + width, not from left plus a scaled width, so it equals the
  // scaled left edge of a neighbour starting there.
  const int right = MulDiv(rect.x + rect.width, units.x, 4);
  const int bottom = MulDiv(rect.y + rect.height, units.y, 8);
  return QRect(left, top, right - left, bottom - top);
}

}  // namespace tessel::dialogs
