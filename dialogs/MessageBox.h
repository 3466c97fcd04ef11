// The message box of the real window: Qt's box with the captions of a Japanese desktop,
// sized and placed as a user expects a box to be.
//
// - It is never narrower than its title needs in the title font, with room for the
//   window icon and the frame's buttons, so that a window manager does not shorten
//   "Tessel2" to "T…".
// - A long path breaks after its separators ('\' and '/'), and a run of text too long for
//   any line breaks anywhere, rather than being cut at the box's edge.
// - It opens centred on its owner's window when that is up, otherwise on the screen.
#pragma once

#include <QMessageBox>
#include <string_view>

#include "platform/UserPrompt.h"

namespace tessel::dialogs {

class MessageBoxDialog final : public QMessageBox {
  Q_OBJECT

 public:
  MessageBoxDialog(QWidget* owner, std::string_view caption, std::string_view text,
                   MessageKind kind);

  // The answer for what exec() returned: a box closed without a button is Cancel for
  // OK/Cancel, No for Yes/No and OK otherwise.
  MessageAnswer Answer(int result) const;

  // The narrowest the box may be for `title`.
  static int WidthForTitle(const QString& title);

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void KeepTitleWidth();
  void CentreOnOwner();

  QWidget* owner_;
  MessageKind kind_;
};

// `text` with a break opportunity (an invisible zero-width space) after every path
// separator, and between the characters of any run without one that is wider than
// `maxWidth` pixels in `metrics`.
QString BreakablePaths(const QString& text, const QFontMetrics& metrics, int maxWidth);

}  // namespace tessel::dialogs
