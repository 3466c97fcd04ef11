/*
 * Maps each ControlKind to one shared, stateless ControlClass that builds its widget in the
 * dialog's client area and reads and writes its text and check state. Create connects the widget's
 * signals to Dialog::Command, so clicks, edits and selection changes arrive as notifications keyed
 * by control id. Placed runs once the caller has set the layout geometry; the up-down class uses
 * it to attach to the edit before it and narrow that edit. The base class reads as empty and
 * unchecked and ignores setters, so each kind overrides only what it has. ClassOf hands out
 * function-local statics that hold no per-dialog state.
 */
#include "dialogs/ControlKinds.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <algorithm>

#include "dialogs/CommonControls.h"
#include "dialogs/Dialog.h"
#include "dialogs/Resources.h"

namespace tessel::dialogs {

// The size is passed explicitly because a string_view need not end in a null character.
QString ToQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToUtf8(const QString& text) { return text.toUtf8().toStdString(); }

// Base behaviour for kinds without text or check state: reads give empty text and 0, and setters
// do nothing.
void ControlClass::Placed(QWidget&, QWidget*) const {}
std::string ControlClass::Text(const QWidget&) const { return {}; }
void ControlClass::SetText(QWidget&, std::string_view) const {}
int ControlClass::Check(const QWidget&) const { return 0; }
void ControlClass::SetCheck(QWidget&, int) const {}

// An '&' with a character after it is dropped and that character is kept, so "&&x" gives "&x" and
// "&File" gives "File". A trailing '&' has nothing after it and is kept.
QString WithoutMnemonics(std::string_view caption) {
  const QString text = ToQString(caption);
  QString shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

namespace {

// Static text marks mnemonics with '&' ("&&" is one '&'); a label has no focus of its own,
// so the marks are taken out rather than shown.
QString LabelText(std::string_view caption) { return WithoutMnemonics(caption); }

class LabelClass final : public ControlClass {
 public:
  Naming NameRole() const override { return Naming::Label; }
  // Plain text format keeps captions from being read as rich text. kAlignRight is tested last, so
  // it wins when both alignment bits are set.
  QWidget* Create(const ControlTemplate& c, Dialog& dialog, QWidget*) const override {
    auto* label = new QLabel(LabelText(c.caption), dialog.ClientArea());
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (c.style & kAlignCenter) horizontal = Qt::AlignHCenter;
    if (c.style & kAlignRight) horizontal = Qt::AlignRight;
    label->setAlignment(horizontal | Qt::AlignTop);
    return label;
  }
  // Reads the shown text, with its mnemonic marks already taken out, not the caption as the layout
  // wrote it.
  std::string Text(const QWidget& w) const override {
    return ToUtf8(static_cast<const QLabel&>(w).text());
  }
  void SetText(QWidget& w, std::string_view text) const override {
    static_cast<QLabel&>(w).setText(LabelText(text));
  }
  bool TakesFocus() const override { return false; }
};

// A multi-line edit in a dialog leaves Enter and Tab to the dialog: Enter presses the
// default button, Ctrl+Enter breaks the line, Tab moves on to the next control.
class MultiLineEdit final : public QPlainTextEdit {
 public:
  // With setTabChangesFocus, Tab moves to the next control rather than typing a tab character.
  explicit MultiLineEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
  }

 protected:
  // The keypad modifier is masked so the keypad Enter counts as Enter. Only Ctrl alone with Enter
  // breaks the line; Enter with any other modifiers, and a bare Esc, are ignored, so they pass to
  // parent widgets up to Dialog::keyPressEvent.
  void keyPressEvent(QKeyEvent* event) override {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::ControlModifier) {
      insertPlainText(QStringLiteral("\n"));
      event->accept();
      return;
    }
    if (enter || (modifiers == Qt::NoModifier && event->key() == Qt::Key_Escape)) {
      event->ignore();  // the dialog's own key handling takes it
      return;
    }
    QPlainTextEdit::keyPressEvent(event);
  }
};

class EditClass final : public ControlClass {
 public:
  Naming NameRole() const override { return Naming::NeedsName; }
  QWidget* Create(const ControlTemplate& c, Dialog& dialog, QWidget*) const override {
    const int id = c.id;
    if (c.style & kMultiLine) {
      auto* edit = new MultiLineEdit(dialog.ClientArea());
      edit->setPlainText(ToQString(c.caption));
      edit->setReadOnly((c.style & kReadOnly) != 0);
      // Connected after the initial setPlainText, so creation sends no Changed. Later text changes
      // send it, including ones made through SetText.
      QObject::connect(edit, &QPlainTextEdit::textChanged, &dialog,
                       [&dialog, id] { dialog.Command(id, Notification::Changed); });
      return edit;
    }
    auto* edit = new QLineEdit(ToQString(c.caption), dialog.ClientArea());
    edit->setReadOnly((c.style & kReadOnly) != 0);
    // The pattern allows only the digits 0 to 9, or nothing, so a user cannot type a sign into a
    // number edit.
    if (c.style & kNumber) {
      edit->setValidator(
          new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    }
    QObject::connect(edit, &QLineEdit::textChanged, &dialog,
                     [&dialog, id] { dialog.Command(id, Notification::Changed); });
    return edit;
  }
  // A multi-line edit's lines are separated by "\n".
  std::string Text(const QWidget& w) const override {
    // The multi-line kind is told apart by qobject_cast; any other widget of this class is taken
    // to be a QLineEdit.
    if (const auto* lines = qobject_cast<const QPlainTextEdit*>(&w)) {
      return ToUtf8(lines->toPlainText());
    }
    return ToUtf8(static_cast<const QLineEdit&>(w).text());
  }
  void SetText(QWidget& w, std::string_view text) const override {
    if (auto* lines = qobject_cast<QPlainTextEdit*>(&w))
      return lines->setPlainText(ToQString(text));
    static_cast<QLineEdit&>(w).setText(ToQString(text));
  }
};

// The three button kinds share text, check state and the click that becomes a command.
class ButtonClass : public ControlClass {
 public:
  Naming NameRole() const override { return Naming::OwnText; }
  std::string Text(const QWidget& w) const override {
    return ToUtf8(static_cast<const QAbstractButton&>(w).text());
  }
  void SetText(QWidget& w, std::string_view text) const override {
    static_cast<QAbstractButton&>(w).setText(ToQString(text));
  }
  int Check(const QWidget& w) const override {
    return static_cast<const QAbstractButton&>(w).isChecked() ? 1 : 0;
  }
  // Only clearing needs the exclusive flag lifted: checking a button in an exclusive group already
  // clears its partner.
  void SetCheck(QWidget& w, int state) const override {
    auto& button = static_cast<QAbstractButton&>(w);
    QButtonGroup* group = button.group();
    // An exclusive group never lets its checked button go; a layout's radio buttons can
    // all be clear, so the group steps aside for a moment.
    const bool exclusive = group && group->exclusive();
    if (exclusive && state == 0) group->setExclusive(false);
    button.setChecked(state != 0);
    if (exclusive && state == 0) group->setExclusive(true);
  }

 protected:
  // clicked comes from a user click or from click(), which StepRadio uses. It does not come from
  // setChecked, so SetCheck sends no command.
  static void Connect(QAbstractButton* button, Dialog& dialog, int id) {
    QObject::connect(button, &QAbstractButton::clicked, &dialog,
                     [&dialog, id] { dialog.Command(id); });
  }
};

class PushButtonClass final : public ButtonClass {
 public:
  QWidget* Create(const ControlTemplate& c, Dialog& dialog, QWidget*) const override {
    auto* button = new QPushButton(ToQString(c.caption), dialog.ClientArea());
    // The dialog itself decides what Enter does (Dialog::keyPressEvent).
    button->setAutoDefault(false);
    button->setDefault((c.style & kDefault) != 0);
    Connect(button, dialog, c.id);
    return button;
  }
  // A push button has no check state, so the inherited reads and writes are replaced with none.
  int Check(const QWidget&) const override { return 0; }
  void SetCheck(QWidget&, int) const override {}
};

class CheckBoxClass final : public ButtonClass {
 public:
  QWidget* Create(const ControlTemplate& c, Dialog& dialog, QWidget*) const override {
    auto* box = new QCheckBox(ToQString(c.caption), dialog.ClientArea());
    Connect(box, dialog, c.id);
    return box;
  }
};

class RadioButtonClass final : public ButtonClass {
 public:
  QWidget* Create(const ControlTemplate& c, Dialog& dialog, QWidget* previous) const override {
    auto* radio = new QRadioButton(ToQString(c.caption), dialog.ClientArea());
    // Radio buttons that follow each other form one group until one starts a new group.
    auto* before = qobject_cast<QRadioButton*>(previous);
    // The previous button's group is reused only when that widget is a radio button and this one
    // lacks kGroup. Otherwise a new group is made, owned by the dialog, so a lone radio button
    // sits in a group of one.
    QButtonGroup* group = before && !(c.style & kGroup) ? before->group() : nullptr;
    if (!group) group = new QButtonGroup(&dialog);
    group->addButton(radio);
    Connect(radio, dialog, c.id);
    return radio;
  }
};

class GroupBoxClass final : public ControlClass {
 public:
  Naming NameRole() const override { return Naming::Group; }
  QWidget* Create(const ControlTemplate& c, Dialog& dialog, QWidget*) const override {
    return new QGroupBox(ToQString(c.caption), dialog.ClientArea());
  }
  std::string Text(const QWidget& w) const override {
    return ToUtf8(static_cast<const QGroupBox&>(w).title());
  }
  void SetText(QWidget& w, std::string_view text) const override {
    static_cast<QGroupBox&>(w).setTitle(ToQString(text));
  }
  bool TakesFocus() const override { return false; }
};

class FrameClass final : public ControlClass {
 public:
  Naming NameRole() const override { return Naming::Neutral; }
  QWidget* Create(const ControlTemplate& c, Dialog& dialog, QWidget*) const override {
    auto* frame = new QFrame(dialog.ClientArea());
    // kEtchedLine gives a sunken horizontal line; every other frame is a one-pixel box drawn in
    // black.
    if (c.style & kEtchedLine) {
      frame->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    } else {
      frame->setFrameStyle(QFrame::Box | QFrame::Plain);
      frame->setLineWidth(1);
      QPalette palette = frame->palette();
      palette.setColor(QPalette::WindowText, Qt::black);
      frame->setPalette(palette);
    }
    return frame;
  }
  bool TakesFocus() const override { return false; }
};

class IconClass final : public ControlClass {
 public:
  Naming NameRole() const override { return Naming::Neutral; }
  QWidget* Create(const ControlTemplate& c, Dialog& dialog, QWidget*) const override {
    auto* label = new QLabel(dialog.ClientArea());
    // The size comes from the style's large-icon metric. The fixed size then overrides the
    // rectangle the caller later gives from the layout.
    const int size = dialog.style()->pixelMetric(QStyle::PM_LargeIconSize);
    label->setPixmap(LoadIconResource(c.resource).pixmap(size, size));
    label->setFixedSize(size, size);
    return label;
  }
  bool TakesFocus() const override { return false; }
};

class TabStripClass final : public ControlClass {
 public:
  Naming NameRole() const override { return Naming::NeedsName; }
  QWidget* Create(const ControlTemplate& c, Dialog& dialog, QWidget*) const override {
    auto* strip = new TabStrip(dialog.ClientArea());
    const int id = c.id;
    // The strip calls onUserChange only for user changes, which includes Dialog::StepTabs through
    // ChooseAsUser. SetCurSel from the program sends no SelChange.
    strip->onUserChange = [&dialog, id] { dialog.Command(id, Notification::SelChange); };
    return strip;
  }
};

// A drop-down list is one line high whatever its layout says: the layouts give the height
// of the opened list there.
class DropDownListClass final : public ControlClass {
 public:
  Naming NameRole() const override { return Naming::NeedsName; }
  QWidget* Create(const ControlTemplate& c, Dialog& dialog, QWidget*) const override {
    auto* combo = new DropDownList(dialog.ClientArea());
    // A fixed height clamps the later setGeometry, so the layout's taller rectangle leaves the
    // field one line high.
    combo->setFixedHeight(combo->sizeHint().height());
    const int id = c.id;
    // activated comes from the user only; the program's own changes are silent.
    QObject::connect(combo, &QComboBox::activated, &dialog,
                     [&dialog, id] { dialog.Command(id, Notification::SelChange); });
    return combo;
  }
  std::string Text(const QWidget& w) const override {
    return ToUtf8(static_cast<const QComboBox&>(w).currentText());
  }
  // Selects the entry with exactly this text, if there is one.
  void SetText(QWidget& w, std::string_view text) const override {
    auto& combo = static_cast<QComboBox&>(w);
    const int index = combo.findText(ToQString(text), Qt::MatchExactly);
    if (index >= 0) combo.setCurrentIndex(index);
  }
};

class ListViewClass final : public ControlClass {
 public:
  Naming NameRole() const override { return Naming::NeedsName; }
  QWidget* Create(const ControlTemplate& c, Dialog& dialog, QWidget*) const override {
    auto* view = new ListView(dialog.ClientArea());
    // Without kSingleSelection the view allows extended selection, with Shift and Ctrl ranges.
    view->setSelectionMode((c.style & kSingleSelection) ? QAbstractItemView::SingleSelection
                                                        : QAbstractItemView::ExtendedSelection);
    return view;
  }
};

// Up-down arrows take their place inside the right end of the edit before them, as wide
// as a scroll bar and as high as the edit, which becomes that much narrower.
class UpDownClass final : public ControlClass {
 public:
  Naming NameRole() const override { return Naming::Neutral; }
  QWidget* Create(const ControlTemplate&, Dialog& dialog, QWidget*) const override {
    return new UpDownControl(dialog.ClientArea());
  }
  // Only a QLineEdit before it becomes the buddy; otherwise the arrows stay where the layout put
  // them. The arrows take the scroll-bar width but at most half the edit. For an 80-pixel edit and
  // a 16-pixel extent, the edit shrinks to 64 and the arrows sit at its x + 64, 16 wide and as
  // high as the edit.
  void Placed(QWidget& widget, QWidget* previous) const override {
    auto* buddy = qobject_cast<QLineEdit*>(previous);
    if (!buddy) return;
    auto& upDown = static_cast<UpDownControl&>(widget);
    upDown.SetBuddy(buddy);
    const QRect edit = buddy->geometry();
    const int width =
        std::min(widget.style()->pixelMetric(QStyle::PM_ScrollBarExtent), edit.width() / 2);
    buddy->resize(edit.width() - width, edit.height());
    upDown.setGeometry(edit.x() + edit.width() - width, edit.y(), width, edit.height());
  }
  bool TakesFocus() const override { return false; }
};

}  // namespace

// Each class is built once, on the first call, and lives until the program ends; the same instance
// serves every dialog.
const ControlClass& ClassOf(ControlKind kind) {
  static const LabelClass label;
  static const EditClass edit;
  static const PushButtonClass pushButton;
  static const CheckBoxClass checkBox;
  static const RadioButtonClass radioButton;
  static const GroupBoxClass groupBox;
  static const FrameClass frame;
  static const IconClass icon;
  static const TabStripClass tabStrip;
  static const DropDownListClass dropDownList;
  static const ListViewClass listView;
  static const UpDownClass upDown;
  switch (kind) {
    case ControlKind::Label:
      return label;
    case ControlKind::Edit:
      return edit;
    case ControlKind::PushButton:
      return pushButton;
    case ControlKind::CheckBox:
      return checkBox;
    case ControlKind::RadioButton:
      return radioButton;
    case ControlKind::GroupBox:
      return groupBox;
    case ControlKind::Frame:
      return frame;
    case ControlKind::Icon:
      return icon;
    case ControlKind::TabStrip:
      return tabStrip;
    case ControlKind::DropDownList:
      return dropDownList;
    case ControlKind::ListView:
      return listView;
    case ControlKind::UpDown:
      return upDown;
  }
  // Reached only for a value outside the listed enumerators, which then behaves as a label.
  return label;
}

}  // namespace tessel::dialogs
