// Dialog units: layouts are drawn in units of the dialog font, so that a dialog keeps its
// proportions whatever the font's pixel size. Horizontally a unit is a quarter of the
// font's average character width, vertically an eighth of its character height.
//
// The layouts hold Japanese text, about half of it full-width. The average character
// width is therefore the mean of the average Latin letter and a full-width character:
// with the average of the letters alone, a caption such as "プロジェクト名" would not fit
// the 42 units its label was drawn with.
#pragma once

#include <QFont>
#include <QRect>

#include "dialogs/DialogTemplate.h"

namespace tessel::dialogs {

struct DialogBaseUnits {
  int x = 0;  // average character width in pixels
  int y = 0;  // character height in pixels
};

// The base units of `font`: the mean of the average width of the 52 ASCII letters and
// the width of a full-width character, rounded, and the font's height.
DialogBaseUnits BaseUnitsOf(const QFont& font);

// The font that dialogs of `layout` are drawn with.
QFont DialogFont(const DialogTemplate& layout);
// The dialog font at the size the layouts use: what message boxes, menus and windows
// without a layout (the preview) are drawn in, so that one text reads alike everywhere.
QFont ProgramFont();

// a * b / c, rounded to the nearest integer (halves away from zero).
int MulDiv(int a, int b, int c);

// A rectangle in dialog units as pixels.
QRect ToPixels(const DialogRect& rect, DialogBaseUnits units);

}  // namespace tessel::dialogs
