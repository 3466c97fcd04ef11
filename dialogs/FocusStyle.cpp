#include "dialogs/FocusStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPen>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>

namespace tessel::dialogs {

namespace {

// The focus is drawn once the user works with the keyboard, which a dialog marks from the
// moment it opens (Dialog::showEvent).
bool ShowsFocus(const QStyleOption& option) {
  return (option.state & QStyle::State_HasFocus) &&
         (option.state & QStyle::State_KeyboardFocusChange);
}

// A rectangle of one-pixel dots, as Windows draws the focus, in the colour of the text.
void DrawDottedRect(QPainter& painter, const QRect& rect, const QColor& colour) {
  painter.save();
  QPen pen(colour, 1, Qt::CustomDashLine);
  pen.setDashPattern({1, 1});
  pen.setCosmetic(true);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.drawRect(rect.adjusted(0, 0, -1, -1));
  painter.restore();
}

}  // namespace

void FocusStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
  QProxyStyle::drawControl(element, option, painter, widget);
  if (element != CE_PushButton || !option || !ShowsFocus(*option)) return;
  // Inside the button's frame, 3 pixels at 96 dpi and as much more as the resolution.
  const int dpi = widget ? widget->logicalDpiX() : 96;
  const int inset = std::max(3, (3 * dpi + 48) / 96);
  const QRect rect = option->rect.adjusted(inset, inset, -inset, -inset);
  if (rect.width() > 2 && rect.height() > 2) {
    DrawDottedRect(*painter, rect, option->palette.color(QPalette::ButtonText));
  }
}

void InstallFocusStyle() {
  if (qobject_cast<FocusStyle*>(QApplication::style())) return;
  QApplication::setStyle(new FocusStyle);
}

}  // namespace tessel::dialogs
