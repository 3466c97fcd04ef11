#include "dialogs/Dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QUrl>
#include <algorithm>

#include "dialogs/CommonControls.h"
#include "dialogs/ControlKinds.h"
#include "dialogs/FocusStyle.h"
#include "platform/Codepage.h"

namespace tessel::dialogs {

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

void DataExchange::Radio(int firstId, int& index) {
  if (failed_) return;
  if (Collecting()) {
    index = dialog_.CheckedRadio(firstId);
  } else {
    dialog_.CheckRadio(firstId, index);
  }
}

void DataExchange::Fail(int id) {
  if (failed_) return;
  failed_ = true;
  dialog_.FocusItem(id);
  dialog_.SelectAllText(id);
}

Dialog::Dialog(const DialogTemplate& layout, DialogHost& host, QWidget* parent)
    : QDialog(parent), layout_(layout), host_(host) {
  // The focus is always drawn, on the default button too.
  InstallFocusStyle();
  BuildControls();
  // The dialog's own keys come before the controls' (a list view or a drop-down list
  // would take Ctrl+Tab or Ctrl+PageDown for itself). A page leaves them to the dialog
  // around it.
  if (!(layout_.style & kChild)) qApp->installEventFilter(this);
}

Dialog::~Dialog() = default;

namespace {

// The controls whose own context menu (cut, copy, paste) comes before the window menu.
bool IsTextField(const QWidget* widget) {
  return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget);
}

// The radio group `widget` belongs to; null for anything else.
const QButtonGroup* RadioGroupOf(const QWidget* widget) {
  const auto* radio = qobject_cast<const QRadioButton*>(widget);
  return radio ? radio->group() : nullptr;
}

// Where a menu opened from the keyboard appears on `widget`: at an edit's cursor, in the
// middle of anything else.
QPoint MenuAnchor(const QWidget& widget) {
  return widget.inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
}

}  // namespace

void Dialog::BuildControls() {
  setFont(DialogFont(layout_));
  units_ = BaseUnitsOf(font());
  setWindowTitle(ToQString(layout_.caption));
  if (layout_.style & kChild) {
    setWindowFlags(Qt::Widget);
  } else {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if (layout_.style & kCaption) flags |= Qt::WindowTitleHint;
    if (layout_.style & kSystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (layout_.style & kMinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
    setWindowFlags(flags);
    if (layout_.style & kMinimizeBox) windowMenu_.push_back({kMenuMinimize, "最小化(&N)"});
    if (layout_.style & kSystemMenu) windowMenu_.push_back({kMenuClose, "閉じる(&C)"});
  }
  const QSize size = ToPixels({0, 0, layout_.width, layout_.height}).size();
  if (layout_.style & kChild) {
    setFixedSize(size);
  } else {
    FitToScreen(size);
  }

  QWidget* previous = nullptr;
  QWidget* lastInTabOrder = nullptr;
  entries_.reserve(layout_.controls.size());
  for (const ControlTemplate& control : layout_.controls) {
    const ControlClass& kind = ClassOf(control.kind);
    QWidget* widget = kind.Create(control, *this, previous);
    QRect rect = ToPixels(control.rect);
    // A radio button lies inside the group box drawn around it, so that a screen reader
    // reads it as a member of that group; it stays where the layout puts it.
    if (qobject_cast<QRadioButton*>(widget)) {
      if (const Entry* box = EnclosingGroup(control.rect)) {
        widget->setParent(box->widget);
        rect.translate(-box->widget->pos());
      }
    }
    if (rect.isEmpty()) {
      widget->move(rect.topLeft());
    } else {
      widget->setGeometry(rect);
    }
    kind.Placed(*widget, previous);
    if (control.style & kDisabled) widget->setEnabled(false);
    if (control.style & kHidden) widget->setVisible(false);
    if (!kind.TakesFocus()) {
      widget->setFocusPolicy(Qt::NoFocus);
    } else if (control.style & kNoTabStop) {
      widget->setFocusPolicy(Qt::ClickFocus);
    } else {
      if (lastInTabOrder) QWidget::setTabOrder(lastInTabOrder, widget);
      lastInTabOrder = widget;
    }
    if (control.style & kDefault) defaultCommand_ = control.id;
    entries_.push_back({&control, &kind, widget});
    previous = widget;
  }
  NameControls();
}

const Dialog::Entry* Dialog::EnclosingGroup(const DialogRect& rect) const {
  const Entry* innermost = nullptr;
  for (const Entry& entry : entries_) {
    if (entry.kind->NameRole() != Naming::Group) continue;
    const DialogRect& box = entry.control->rect;
    const bool inside = rect.x >= box.x && rect.y >= box.y &&
                        rect.x + rect.width <= box.x + box.width &&
                        rect.y + rect.height <= box.y + box.height;
    if (inside && (!innermost || box.width * box.height < innermost->control->rect.width *
                                                              innermost->control->rect.height)) {
      innermost = &entry;
    }
  }
  return innermost;
}

namespace {

// The widget that takes the focus for `widget` (a tab strip's tab bar) and so is the one
// a screen reader reads.
QWidget* FocusTarget(QWidget* widget) {
  return widget->focusProxy() ? widget->focusProxy() : widget;
}

// A caption as a screen reader should read it: without mnemonic marks, its lines joined
// (a label broken over two lines is one phrase: "ﾋﾞﾃﾞｵﾌﾚｰﾑ" "ｻｲｽﾞ").
QString SpokenCaption(std::string_view caption) {
  return WithoutMnemonics(caption).remove(QLatin1Char('\n'));
}

}  // namespace

void Dialog::NameControls() {
  // A page of a sheet is read by the name of its tab.
  if (layout_.style & kChild) setAccessibleName(SpokenCaption(layout_.caption));
  std::map<QString, int> captionCount;
  for (const Entry& entry : entries_) {
    if (entry.kind->NameRole() == Naming::OwnText) {
      ++captionCount[SpokenCaption(entry.control->caption)];
    }
  }
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& entry = entries_[i];
    const Naming role = entry.kind->NameRole();
    if (role == Naming::NeedsName) {
      // As Windows does: a control without a text of its own is named by the label right
      // before it in the layout (frames and icons between them aside).
      QString name;
      for (std::size_t j = i; j-- > 0;) {
        const Naming before = entries_[j].kind->NameRole();
        if (before == Naming::Neutral) continue;
        if (before == Naming::Label) {
          name = SpokenCaption(entries_[j].control->caption);
          if (auto* label = qobject_cast<QLabel*>(entries_[j].widget)) {
            label->setBuddy(FocusTarget(entry.widget));
          }
        }
        break;
      }
      // Without a label, the group box around it names it; without one either, the
      // dialog's caption does once it is known (Prepare).
      if (name.isEmpty()) {
        if (const Entry* box = EnclosingGroup(entry.control->rect)) {
          name = SpokenCaption(box->control->caption);
        }
      }
      entry.widget->setAccessibleName(name);
      FocusTarget(entry.widget)->setAccessibleName(name);
    }
    if (role == Naming::OwnText && captionCount[SpokenCaption(entry.control->caption)] > 1) {
      // Buttons that read alike ("設定..." three times) are told apart by the nearest text
      // before them that does not repeat: the check box of their row, or their group.
      for (std::size_t j = i; j-- > 0;) {
        const Naming before = entries_[j].kind->NameRole();
        if (before != Naming::Label && before != Naming::Group && before != Naming::OwnText) {
          continue;
        }
        const QString text = SpokenCaption(entries_[j].control->caption);
        if (text.isEmpty() || (before == Naming::OwnText && captionCount[text] > 1)) continue;
        entry.widget->setAccessibleDescription(text);
        break;
      }
    }
  }
}

void Dialog::NameByCaption() {
  const QString caption = windowTitle();
  for (const Entry& entry : entries_) {
    if (entry.kind->NameRole() != Naming::NeedsName) continue;
    QWidget* target = FocusTarget(entry.widget);
    if (!target->accessibleName().isEmpty()) continue;
    entry.widget->setAccessibleName(caption);
    target->setAccessibleName(caption);
  }
}

int Dialog::DoModal() { return host_.RunModal(*this); }

void Dialog::Prepare() {
  if (initialised_) return;
  initialised_ = true;
  // A page inside another dialog leaves the focus where that dialog has put it.
  if (layout_.style & kChild) {
    Initialize();
    NameByCaption();
    return;
  }
  const bool placeFocus = Initialize();
  NameByCaption();
  if (ended_) return;
  if (placeFocus) {
    for (const Entry& entry : entries_) {
      if ((entry.widget->focusPolicy() & Qt::TabFocus) && !entry.widget->isHidden() &&
          entry.widget->isEnabled()) {
        FocusItem(entry.control->id);
        SelectAllText(entry.control->id);
        // A radio group is entered at its checked button, at the opening as by Tab.
        FocusCheckedRadio(entry.widget, Qt::OtherFocusReason);
        break;
      }
    }
  }
  if (!parentWidget()) {
    // A dialog without an owner opens in the middle of the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      QRect frame = frameGeometry();
      frame.moveCenter(area.center());
      move(std::max(frame.left(), area.left()), std::max(frame.top(), area.top()));
    }
  }
}

void Dialog::FitToScreen(QSize size) {
  const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
  const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
  if (!screen) {
    setFixedSize(size);
    return;
  }
  // The window manager's frame: what it adds to the owner, or room for a title bar and a
  // border when the owner is not up yet.
  QSize frame;
  if (owner && owner->isVisible()) frame = owner->frameGeometry().size() - owner->size();
  if (frame.width() <= 0 || frame.height() <= 0) {
    const int line = fontMetrics().height();
    frame = QSize(line / 2, 2 * line + line / 2);
  }
  const QSize room = screen->availableGeometry().size() - frame;
  if (size.width() <= room.width() && size.height() <= room.height()) {
    setFixedSize(size);
    return;
  }
  // Too large: the layout stays as it is and scrolls inside a window that fits.
  scroller_ = new QScrollArea(this);
  scroller_->setFrameShape(QFrame::NoFrame);
  scroller_->setFocusPolicy(Qt::NoFocus);
  client_ = new QWidget;
  client_->setFixedSize(size);
  scroller_->setWidget(client_);
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller_);
  bool vertical = size.height() > room.height();
  bool horizontal = size.width() > room.width();
  // A scroll bar takes room from the other direction, which may need one then.
  if (vertical && size.width() + bar > room.width()) horizontal = true;
  if (horizontal && size.height() + bar > room.height()) vertical = true;
  const QSize window(std::min(size.width() + (vertical ? bar : 0), room.width()),
                     std::min(size.height() + (horizontal ? bar : 0), room.height()));
  setFixedSize(window);
  scroller_->setGeometry(0, 0, window.width(), window.height());
}

void Dialog::EndDialog(int code) {
  if (ended_) return;
  ended_ = true;
  endCode_ = code;
  posted_.clear();
  QDialog::done(code);
}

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
  QWidget* widget = Item(id);
  if (!widget) return;
  widget->setFocus(Qt::OtherFocusReason);
  if (scroller_) scroller_->ensureWidgetVisible(widget);
}

void Dialog::SelectAllText(int id) {
  if (auto* edit = Control<QLineEdit>(id)) edit->selectAll();
}

QRect Dialog::ItemRect(int id) const {
  const QWidget* widget = Item(id);
  return widget ? QRect(widget->mapTo(client_, QPoint(0, 0)), widget->size()) : QRect();
}

void Dialog::OnNotify(int id, Notification code, Handler handler) {
  handlers_[{id, code}] = std::move(handler);
}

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

void Dialog::DeliverPosted() {
  while (!posted_.empty() && !ended_) {
    const int id = posted_.front();
    posted_.pop_front();
    Command(id);
  }
}

bool Dialog::UpdateData(Exchange direction) {
  DataExchange exchange(*this, direction);
  ExchangeValues(exchange);
  return !exchange.Failed();
}

bool Dialog::Initialize() {
  UpdateData(Exchange::Show);
  return true;
}

void Dialog::ExchangeValues(DataExchange&) {}

void Dialog::OnOK() {
  if (UpdateData(Exchange::Collect)) EndDialog(IDOK);
}

void Dialog::OnCancel() { EndDialog(IDCANCEL); }

void Dialog::OnWindowMenuCommand(int command) {
  if (command == kMenuMinimize) showMinimized();
  if (command == kMenuClose) Command(IDCANCEL);
}

void Dialog::keyPressEvent(QKeyEvent* event) {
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
  QPoint where = event->globalPos();
  if (event->reason() == QContextMenuEvent::Keyboard) {
    // The platform may hand the Menu key to the window rather than to the control with
    // the focus: an edit keeps its own menu, anything else opens the window menu there.
    QWidget* focus = window()->focusWidget();
    if (focus && focus != this && IsTextField(focus) && !forwardingMenu_) {
      event->accept();
      KeyboardMenu(focus);
      return;
    }
    if (focus) where = focus->mapToGlobal(MenuAnchor(*focus));
  }
  if (windowMenu_.empty()) {
    event->ignore();
    return;
  }
  event->accept();
  const int chosen = host_.PopupMenu(this, windowMenu_, where);
  if (chosen != 0) OnWindowMenuCommand(chosen);
}

void Dialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The focus is drawn from the start, not only after the first key that moves it (Qt
  // clears the mark when a window is shown, so it is set here).
  if (isWindow()) setAttribute(Qt::WA_KeyboardFocusChange);
  if (scroller_) {
    // The focus placed while opening was scrolled to before the window had its size: the
    // dialog shows its top left corner and, from there, as little scrolling as brings the
    // focused control into view.
    scroller_->horizontalScrollBar()->setValue(0);
    scroller_->verticalScrollBar()->setValue(0);
    if (QWidget* focus = focusWidget(); focus && client_->isAncestorOf(focus)) {
      scroller_->ensureWidgetVisible(focus);
    }
  }
}

bool Dialog::focusNextPrevChild(bool next) {
  // A page leaves Tab to the dialog around it, which sees the whole Tab order.
  if (!isWindow()) return QDialog::focusNextPrevChild(next);
  QWidget* before = focusWidget();
  const QButtonGroup* left = RadioGroupOf(before);
  bool moved = QDialog::focusNextPrevChild(next);
  // Tab leaves a radio group as a whole: its other buttons are no stops of their own.
  for (int guard = 0; moved && left && focusWidget() != before &&
                      RadioGroupOf(focusWidget()) == left && guard < 256;
       ++guard) {
    moved = QDialog::focusNextPrevChild(next);
  }
  if (moved) FocusCheckedRadio(focusWidget(), next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return moved;
}

void Dialog::FocusCheckedRadio(QWidget* focus, Qt::FocusReason reason) {
  const auto* radio = qobject_cast<QRadioButton*>(focus);
  if (!radio || !radio->group()) return;
  for (QAbstractButton* button : radio->group()->buttons()) {
    if (button != radio && button->isChecked() && button->isEnabled() &&
        button->isVisibleTo(radio->window())) {
      button->setFocus(reason);
      return;
    }
  }
}

bool Dialog::eventFilter(QObject* watched, QEvent* event) {
  if (!watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (widget->window() != this) return false;
  if (event->type() == QEvent::FocusIn && scroller_ && client_->isAncestorOf(widget)) {
    scroller_->ensureWidgetVisible(widget);
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
  const int code = key->key();
  const bool control = modifiers == Qt::ControlModifier;
  const bool controlShift = modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
  int step = 0;
  if ((control && (code == Qt::Key_Tab || code == Qt::Key_PageDown))) step = 1;
  if ((controlShift && (code == Qt::Key_Tab || code == Qt::Key_Backtab)) ||
      (control && code == Qt::Key_PageUp)) {
    step = -1;
  }
  if (step != 0) return StepTabs(widget, step);
  const bool arrow =
      code == Qt::Key_Up || code == Qt::Key_Down || code == Qt::Key_Left || code == Qt::Key_Right;
  if (modifiers == Qt::NoModifier && arrow && RadioGroupOf(widget)) {
    StepRadio(static_cast<QRadioButton&>(*widget),
              code == Qt::Key_Down || code == Qt::Key_Right ? 1 : -1);
    return true;
  }
  if ((modifiers == Qt::ShiftModifier && code == Qt::Key_F10) ||
      (modifiers == Qt::NoModifier && code == Qt::Key_Menu)) {
    KeyboardMenu(widget);
    return true;
  }
  return false;
}

void Dialog::StepRadio(QRadioButton& from, int step) {
  const QList<QAbstractButton*> group = from.group()->buttons();
  const qsizetype count = group.size();
  const qsizetype at = group.indexOf(&from);
  for (qsizetype n = 1; n < count; ++n) {
    QAbstractButton* next = group[((at + step * n) % count + count) % count];
    if (!next->isEnabled() || !next->isVisibleTo(this)) continue;
    next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // An automatic radio button is checked as the focus reaches it, and says so.
    if (!next->isChecked()) next->click();
    return;
  }
}

bool Dialog::StepTabs(QWidget* focus, int step) {
  // The tab strip nearest to the focus: the one that has it, else the innermost one whose
  // page area holds the focused control, else the first one.
  TabStrip* chosen = nullptr;
  int chosenArea = 0;
  const QPoint centre = focus->mapTo(this, focus->rect().center());
  for (TabStrip* strip : findChildren<TabStrip*>()) {
    if (!strip->isVisibleTo(this) || !strip->isEnabled() || strip->ItemCount() == 0) continue;
    if (strip == focus || strip->isAncestorOf(focus)) {
      chosen = strip;
      break;
    }
    const QRect area(strip->mapTo(this, QPoint(0, 0)), strip->size());
    const int size = area.width() * area.height();
    if (!chosen || (area.contains(centre) && (chosenArea == 0 || size < chosenArea))) {
      chosen = strip;
      chosenArea = area.contains(centre) ? size : 0;
    }
  }
  if (!chosen) return false;
  chosen->ChooseAsUser(chosen->CurSel() + step);
  // A control of the page that was left is hidden now: the strip takes the focus.
  if (!focus->isVisibleTo(this) || !focus->isEnabled()) chosen->setFocus(Qt::TabFocusReason);
  return true;
}

void Dialog::KeyboardMenu(QWidget* focus) {
  const QPoint anchor = MenuAnchor(*focus);
  QContextMenuEvent menu(QContextMenuEvent::Keyboard, anchor, focus->mapToGlobal(anchor));
  forwardingMenu_ = true;
  QApplication::sendEvent(focus, &menu);
  forwardingMenu_ = false;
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
