// The style of the window: the platform's style, with the focus drawn where a Windows
// dialog draws it. The platform style marks a focused push button only as it marks the
// default button, so that with the focus on the default button nothing shows where the
// focus is; here a focused push button also gets a dotted rectangle inside its edge. The
// rectangle lies inside the button, so no control changes its size.
#pragma once

#include <QProxyStyle>

namespace tessel::dialogs {

class FocusStyle final : public QProxyStyle {
  Q_OBJECT

 public:
  using QProxyStyle::QProxyStyle;

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
};

// Makes FocusStyle the application's style once, over the style Qt chose.
void InstallFocusStyle();

}  // namespace tessel::dialogs
