// The classes behind the control kinds of a layout: how each kind becomes a widget, how
// its text and check state are read and set, and which notifications it sends. A new kind
// (a drop-down list, a list view, an up-down pair) is one more ControlClass here.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "dialogs/DialogTemplate.h"

class QWidget;

namespace tessel::dialogs {

class Dialog;

// How a kind takes part in the names that screen readers read (Dialog names its controls
// from the layout, as Windows does).
enum class Naming {
  Neutral,    // neither named nor naming (frames, icons, up-down arrows)
  Label,      // static text: names the text-less controls that follow it
  Group,      // a group box: holds the radio buttons inside it, names what has no label
  OwnText,    // a button, check box or radio button: named by its own caption
  NeedsName,  // an edit, list or tab strip: named by the label before it
};

class ControlClass {
 public:
  virtual ~ControlClass() = default;

  // Creates the widget of `control` in the client area of `dialog`, connected so that it reports
  // its notifications through Dialog::Command. `previous` is the widget of the control
  // before it in the layout (null for the first). Geometry and tab order are set by the
  // caller; a control whose layout size is 0 x 0 keeps its natural size.
  virtual QWidget* Create(const ControlTemplate& control, Dialog& dialog,
                          QWidget* previous) const = 0;
  // Called once `widget` has its place from the layout; `previous` as for Create. A kind
  // that attaches itself to its neighbour (an up-down control) moves here.
  virtual void Placed(QWidget& widget, QWidget* previous) const;

  // The control's text (UTF-8) and setting it; kinds without a text read as empty and
  // ignore the setting.
  virtual std::string Text(const QWidget& widget) const;
  virtual void SetText(QWidget& widget, std::string_view text) const;

  // The check state (0 clear, 1 checked) of kinds that have one; 0 for the others.
  virtual int Check(const QWidget& widget) const;
  virtual void SetCheck(QWidget& widget, int state) const;

  // Whether the dialog-wide Tab order includes this kind.
  virtual bool TakesFocus() const { return true; }

  virtual Naming NameRole() const = 0;
};

// The class of `kind`.
const ControlClass& ClassOf(ControlKind kind);

// A caption as it reads: each '&' that marks a mnemonic taken out ("&&" is one '&').
QString WithoutMnemonics(std::string_view caption);

// UTF-8 <-> QString.
QString ToQString(std::string_view utf8);
std::string ToUtf8(const QString& text);

}  // namespace tessel::dialogs
