/*
 * Builds a Qt dialog from a DialogTemplate and drives it by numeric control ids. The constructor
 * turns each template control into a widget through its ControlClass and records an Entry
 * (template, kind, widget); most id-based accessors reach the widget through Find, a linear search
 * of those entries. DataExchange moves values one way between caller variables and controls, and
 * its first Fail stops the remaining steps. Keys, the window menu, posted ids and registered
 * handlers all end in Command, which falls back to OnOK or OnCancel. Modal runs, posting and popup
 * menus are delegated to the DialogHost.
 */
#include "platform/dialogs/Dialog.h"

#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

#include "platform/Codepage.h"
#include "platform/dialogs/CommonControls.h"
#include "platform/dialogs/ControlKinds.h"

namespace tessel::dialogs {

// In the collecting direction this reads the control's check state into value; otherwise it writes
// value to the control. After a failed step it does nothing, so later variables keep their old
// values.
void DataExchange::Check(int id, int& value) {
  if (failed_) return;
  if (Collecting()) {
    value = dialog_.IsChecked(id);
  } else {
    dialog_.SetChecked(id, value);
  }
}

void DataExchange::Text(int id, std::string& value) {
  if (failed_) return;
  if (Collecting()) {
    value = dialog_.ItemText(id);
  } else {
    dialog_.SetItemText(id, value);
  }
}

// index is a position within the radio group of firstId; collecting yields -1 when no button is
// checked or firstId is not a radio button.
void DataExchange::Radio(int firstId, int& index) {
  if (failed_) return;
  if (Collecting()) {
    index = dialog_.CheckedRadio(firstId);
  } else {
    dialog_.CheckRadio(firstId, index);
  }
}

// Only the first failure moves focus and selects text, so the user lands on the first bad control
// even if later steps fail too.
void DataExchange::Fail(int id) {
  if (failed_) return;
  failed_ = true;
  dialog_.FocusItem(id);
  dialog_.SelectAllText(id);
}

Dialog::Dialog(const DialogTemplate& layout, DialogHost& host, QWidget* parent)
    : QDialog(parent), layout_(layout), host_(host) {
  BuildControls();
}

Dialog::~Dialog() = default;

// The font is set first because the base units are read from it.
void Dialog::BuildControls() {
  setFont(DialogFont(layout_));
  units_ = BaseUnitsOf(font());
  setWindowTitle(ToQString(layout_.caption));
  // A child-style page becomes a plain widget that can sit inside another dialog; other layouts
  // get title, close and minimize hints only for the style bits they set.
  if (layout_.style & kChild) {
    setWindowFlags(Qt::Widget);
  } else {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if (layout_.style & kCaption) flags |= Qt::WindowTitleHint;
    if (layout_.style & kSystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (layout_.style & kMinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
    setWindowFlags(flags);
    // The window menu mirrors those bits; with neither bit set it stays empty and contextMenuEvent
    // passes the right click on.
    if (layout_.style & kMinimizeBox) windowMenu_.push_back({kMenuMinimize, "最小化(&N)"});
    if (layout_.style & kSystemMenu) windowMenu_.push_back({kMenuClose, "閉じる(&C)"});
  }
  setFixedSize(ToPixels({0, 0, layout_.width, layout_.height}).size());

  QWidget* previous = nullptr;
  QWidget* lastInTabOrder = nullptr;
  entries_.reserve(layout_.controls.size());
  for (const ControlTemplate& control : layout_.controls) {
    const ControlClass& kind = ClassOf(control.kind);
    // The widget created just before is handed to the kind, so a control can relate to its
    // predecessor.
    QWidget* widget = kind.Create(control, *this, previous);
    const QRect rect = ToPixels(control.rect);
    // An empty rectangle, such as an icon laid out as {11, 14, 0, 0}, only positions the widget
    // and keeps the size it chose itself.
    if (rect.isEmpty()) {
      widget->move(rect.topLeft());
    } else {
      widget->setGeometry(rect);
    }
    kind.Placed(*widget, previous);
    if (control.style & kDisabled) widget->setEnabled(false);
    if (control.style & kHidden) widget->setVisible(false);
    // Focusable controls without kNoTabStop are chained into the tab order in layout order;
    // kNoTabStop controls can still be focused by clicking.
    if (!kind.TakesFocus()) {
      widget->setFocusPolicy(Qt::NoFocus);
    } else if (control.style & kNoTabStop) {
      widget->setFocusPolicy(Qt::ClickFocus);
    } else {
      if (lastInTabOrder) QWidget::setTabOrder(lastInTabOrder, widget);
      lastInTabOrder = widget;
    }
    // If several controls carry kDefault, the last one in the layout becomes the Enter command.
    if (control.style & kDefault) defaultCommand_ = control.id;
    entries_.push_back({&control, &kind, widget});
    previous = widget;
  }
}

int Dialog::DoModal() { return host_.RunModal(*this); }

// Runs once. When OnInitDialog returns false or has already ended the dialog, focus is left alone;
// otherwise it goes to the first visible, enabled, tab-focusable control, with its text selected
// if it is a line edit.
void Dialog::InitDialog() {
  if (initialised_) return;
  initialised_ = true;
  // A page inside another dialog leaves the focus where that dialog has put it.
  if (!OnInitDialog() || ended_ || (layout_.style & kChild)) return;
  for (const Entry& entry : entries_) {
    if ((entry.widget->focusPolicy() & Qt::TabFocus) && !entry.widget->isHidden() &&
        entry.widget->isEnabled()) {
      FocusItem(entry.control->id);
      SelectAllText(entry.control->id);
      break;
    }
  }
}

// A second call is ignored, so the first end code stands; queued posted commands are dropped so
// none run after the end.
void Dialog::EndDialog(int code) {
  if (ended_) return;
  ended_ = true;
  endCode_ = code;
  posted_.clear();
  QDialog::done(code);
}

// kNoId, which unnamed labels share, never matches; with duplicate ids the first in layout order
// wins.
const Dialog::Entry* Dialog::Find(int id) const {
  if (id == kNoId) return nullptr;
  for (const Entry& entry : entries_) {
    if (entry.control->id == id) return &entry;
  }
  return nullptr;
}

QWidget* Dialog::Item(int id) const {
  const Entry* entry = Find(id);
  return entry ? entry->widget : nullptr;
}

std::string Dialog::ItemText(int id) const {
  const Entry* entry = Find(id);
  return entry ? ToCp932Repertoire(entry->kind->Text(*entry->widget)) : std::string();
}

void Dialog::SetItemText(int id, std::string_view text) {
  if (const Entry* entry = Find(id)) entry->kind->SetText(*entry->widget, text);
}

int Dialog::IsChecked(int id) const {
  const Entry* entry = Find(id);
  return entry ? entry->kind->Check(*entry->widget) : 0;
}

void Dialog::SetChecked(int id, int state) {
  if (const Entry* entry = Find(id)) entry->kind->SetCheck(*entry->widget, state);
}

namespace {

// The buttons of the radio group of `first`, in layout order.
QList<QAbstractButton*> RadioGroup(QWidget* first) {
  // A radio button without a QButtonGroup forms a group of one; any other widget gives an empty
  // group, so CheckedRadio returns -1 and CheckRadio does nothing.
  auto* radio = qobject_cast<QRadioButton*>(first);
  if (!radio) return {};
  if (QButtonGroup* group = radio->group()) return group->buttons();
  return {radio};
}

}  // namespace

int Dialog::CheckedRadio(int firstId) const {
  const QList<QAbstractButton*> group = RadioGroup(Item(firstId));
  for (qsizetype i = 0; i < group.size(); ++i) {
    if (group[i]->isChecked()) return static_cast<int>(i);
  }
  return -1;
}

// Each button is set through its own kind: the one at index is checked and the rest cleared, e.g.
// index 1 of three gives 0, 1, 0; an index outside the group clears them all.
void Dialog::CheckRadio(int firstId, int index) {
  const QList<QAbstractButton*> group = RadioGroup(Item(firstId));
  for (qsizetype i = 0; i < group.size(); ++i) {
    for (const Entry& entry : entries_) {
      if (entry.widget == group[i]) entry.kind->SetCheck(*entry.widget, i == index ? 1 : 0);
    }
  }
}

std::optional<std::int32_t> Dialog::ItemInt(int id) const { return ReadInteger(ItemText(id)); }

void Dialog::EnableItem(int id, bool enable) {
  if (QWidget* widget = Item(id)) widget->setEnabled(enable);
}

void Dialog::ShowItem(int id, bool show) {
  if (QWidget* widget = Item(id)) widget->setVisible(show);
}

void Dialog::FocusItem(int id) {
  if (QWidget* widget = Item(id)) widget->setFocus(Qt::OtherFocusReason);
}

void Dialog::SelectAllText(int id) {
  if (auto* edit = Control<QLineEdit>(id)) edit->selectAll();
}

QRect Dialog::ItemRect(int id) const {
  const QWidget* widget = Item(id);
  return widget ? widget->geometry() : QRect();
}

// Registering again for the same id and notification replaces the earlier handler.
void Dialog::OnNotify(int id, Notification code, Handler handler) {
  handlers_[{id, code}] = std::move(handler);
}

// Once ended, every command is dropped. Without a handler only Clicked on IDOK or IDCANCEL does
// anything.
void Dialog::Command(int id, Notification code) {
  if (ended_) return;
  if (const auto it = handlers_.find({id, code}); it != handlers_.end()) {
    const Handler handler = it->second;  // the handler may replace itself
    handler();
    return;
  }
  if (code != Notification::Clicked) return;
  if (id == IDOK) OnOK();
  if (id == IDCANCEL) OnCancel();
}

void Dialog::PostCommand(int id) {
  posted_.push_back(id);
  host_.SchedulePosted(*this);
}

// ended_ is rechecked each turn because a delivered command may end the dialog mid-queue.
void Dialog::DeliverPosted() {
  while (!posted_.empty() && !ended_) {
    const int id = posted_.front();
    posted_.pop_front();
    Command(id);
  }
}

bool Dialog::UpdateData(Exchange direction) {
  DataExchange exchange(*this, direction);
  DoDataExchange(exchange);
  return !exchange.Failed();
}

// The default shows the variables in the controls and returns true, so InitDialog goes on to place
// the focus.
bool Dialog::OnInitDialog() {
  UpdateData(Exchange::Show);
  return true;
}

void Dialog::DoDataExchange(DataExchange&) {}

// On a failed collection the dialog stays open, with focus on the control that failed.
void Dialog::OnOK() {
  if (UpdateData(Exchange::Collect)) EndDialog(IDOK);
}

void Dialog::OnCancel() { EndDialog(IDCANCEL); }

void Dialog::OnSysCommand(int command) {
  if (command == kMenuMinimize) showMinimized();
  // Close goes through Command so a registered IDCANCEL handler or OnCancel decides what happens.
  if (command == kMenuClose) Command(IDCANCEL);
}

void Dialog::keyPressEvent(QKeyEvent* event) {
  // Dropping KeypadModifier lets keypad Enter count as a plain Enter.
  const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
  const int key = event->key();
  const bool enter = modifiers == Qt::NoModifier && (key == Qt::Key_Return || key == Qt::Key_Enter);
  // A focused push button of this dialog is pressed by Enter.
  const Entry* focusedButton = nullptr;
  for (const Entry& entry : entries_) {
    if (entry.widget == focusWidget() && qobject_cast<QPushButton*>(entry.widget)) {
      focusedButton = &entry;
    }
  }
  if (enter && focusedButton) {
    event->accept();
    Command(focusedButton->control->id);
    return;
  }
  if (layout_.style & kChild) {
    // A page inside another dialog: Enter and Esc belong to the dialog around it.
    event->ignore();
    return;
  }
  if (enter) {
    event->accept();
    // Anywhere else Enter is the default command, unless the default button is disabled.
    const QWidget* defaultButton = Item(defaultCommand_);
    // When no control has the default id, the command is still sent.
    if (!defaultButton || defaultButton->isEnabled()) Command(defaultCommand_);
    return;
  }
  if (modifiers == Qt::NoModifier && key == Qt::Key_Escape) {
    event->accept();
    Command(IDCANCEL);
    return;
  }
  QDialog::keyPressEvent(event);
}

void Dialog::contextMenuEvent(QContextMenuEvent* event) {
  if (windowMenu_.empty()) {
    event->ignore();
    return;
  }
  event->accept();
  const int chosen = host_.PopupMenu(this, windowMenu_, event->globalPos());
  // Zero means the menu was dismissed without a choice.
  if (chosen != 0) OnSysCommand(chosen);
}

void Dialog::OnDropFiles(const std::vector<std::string>&) {}

namespace {

// Whether a drag carries at least one local file or folder (text/uri-list with file: URLs).
bool CarriesLocalFiles(const QMimeData* data) {
  if (!data || !data->hasUrls()) return false;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) return true;
  }
  return false;
}

}  // namespace

void Dialog::dragEnterEvent(QDragEnterEvent* event) {
  if (!CarriesLocalFiles(event->mimeData())) return event->ignore();
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void Dialog::dragMoveEvent(QDragMoveEvent* event) {
  if (!CarriesLocalFiles(event->mimeData())) return event->ignore();
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

// URLs that are not local files, and local paths the host cannot map to a Windows path, are
// skipped; OnDropFiles runs only with at least one path and while the dialog is still open.
void Dialog::dropEvent(QDropEvent* event) {
  if (!CarriesLocalFiles(event->mimeData())) return event->ignore();
  event->setDropAction(Qt::CopyAction);
  event->accept();
  std::vector<std::string> paths;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (!url.isLocalFile()) continue;
    const std::filesystem::path host(url.toLocalFile().toStdString());
    if (auto windows = host_.ToWindowsPath(host)) paths.push_back(std::move(*windows));
  }
  if (!paths.empty() && !ended_) OnDropFiles(paths);
}

}  // namespace tessel::dialogs
