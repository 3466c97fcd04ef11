/*
 * Qt widgets with an index-based interface like that of the Windows common controls, taking and
 * returning UTF-8 text. TabStrip holds a QTabBar and paints a tab-widget frame below it. Its
 * programmatic_ flag keeps onUserChange for changes that the user makes or that ChooseAsUser
 * makes. DropDownList is a fixed combo box, and a factory, installed once, gives it an accessible
 * interface. UpDownControl steps a number held in a buddy QLineEdit, reading the typed text back
 * before each step. ListView is a read-only QTableWidget with row and column calls.
 */
#include "dialogs/CommonControls.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>
#include <QToolButton>
#include <algorithm>
#include <limits>

#include "dialogs/ControlKinds.h"

namespace tessel::dialogs {

// --- TabStrip ---------------------------------------------------------------------------

TabStrip::TabStrip(QWidget* parent) : QWidget(parent), bar_(new QTabBar(this)) {
  bar_->setDrawBase(false);  // the page frame below draws the base line
  bar_->setExpanding(false);
  bar_->setUsesScrollButtons(true);
  // Keyboard focus goes to the bar itself, so arrow keys switch the tabs.
  setFocusProxy(bar_);
  setFocusPolicy(bar_->focusPolicy());
  // InsertItem and SetCurSel set programmatic_ around their changes, so only other changes reach
  // onUserChange.
  QObject::connect(bar_, &QTabBar::currentChanged, this, [this] {
    if (!programmatic_ && onUserChange) onUserChange();
  });
}

int TabStrip::InsertItem(int index, std::string_view text) {
  programmatic_ = true;
  // The index is clamped to 0..count, so any index inserts. The first tab inserted becomes current
  // and emits currentChanged, which the flag hides.
  const int inserted = bar_->insertTab(std::clamp(index, 0, bar_->count()), ToQString(text));
  programmatic_ = false;
  return inserted;
}

int TabStrip::ItemCount() const { return bar_->count(); }

std::string TabStrip::ItemText(int index) const { return ToUtf8(bar_->tabText(index)); }

int TabStrip::CurSel() const { return bar_->currentIndex(); }

// An index out of range is ignored, and the current tab stays.
void TabStrip::SetCurSel(int index) {
  if (index < 0 || index >= bar_->count()) return;
  programmatic_ = true;
  bar_->setCurrentIndex(index);
  programmatic_ = false;
}

// The index wraps around the count: with three tabs, -1 gives 2 and 4 gives 1. programmatic_ is
// not set here, so a change reaches onUserChange.
void TabStrip::ChooseAsUser(int index) {
  const int count = bar_->count();
  if (count == 0) return;
  bar_->setCurrentIndex(((index % count) + count) % count);
}

// The page area begins at the bar's height less the style's overlap and is inset on each side by
// twice the frame width. With a bar 30 high, an overlap of 2 and a frame width of 1, the top is 28
// and each side is inset by 2.
QRect TabStrip::DisplayRect() const {
  const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, bar_);
  const int top = bar_->sizeHint().height() - overlap;
  const int inset = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  return QRect(0, top, width(), height() - top).adjusted(inset, inset, -inset, -inset);
}

void TabStrip::resizeEvent(QResizeEvent*) {
  // The bar spans the whole width at its preferred height; when the tabs do not fit, its scroll
  // buttons appear.
  bar_->setGeometry(0, 0, width(), bar_->sizeHint().height());
}

// The frame fills the same rectangle as DisplayRect before the insets, and tabBarRect tells the
// style where the bar lies above it.
void TabStrip::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionTabWidgetFrame option;
  option.initFrom(this);
  const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, bar_);
  const int top = bar_->sizeHint().height() - overlap;
  option.rect = QRect(0, top, width(), height() - top);
  option.shape = QTabBar::RoundedNorth;
  option.tabBarSize = bar_->sizeHint();
  option.tabBarRect = QRect(QPoint(0, 0), option.tabBarSize);
  option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  painter.drawPrimitive(QStyle::PE_FrameTabWidget, option);
}

// --- DropDownList -----------------------------------------------------------------------

namespace {

// Qt names a combo box on Linux by its current entry, so that a screen reader reads the
// value where the label belongs ("プレーンNo.6" for "映像表示プレーン番号"). A drop-down
// list here is named as any other control (by the label before it) and keeps its entry
// as its value; its one child is the list it drops down.
class DropDownAccessible final : public QAccessibleWidget {
 public:
  explicit DropDownAccessible(DropDownList* list)
      : QAccessibleWidget(list, QAccessible::ComboBox) {}

  // Only the value is replaced, so the name still comes from QAccessibleWidget.
  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return List().currentText();
    return QAccessibleWidget::text(kind);
  }
  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(List().view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && child->object() == List().view() ? 0 : -1;
  }
  // Expanded and collapsed follow whether the popup view is showing at the moment it is asked.
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = List().view()->isVisible();
    state.collapsed = !state.expanded;
    return state;
  }
  QStringList actionNames() const override {
    return QAccessibleWidget::actionNames() << showMenuAction();
  }
  void doAction(const QString& action) override {
    if (action == showMenuAction()) {
      List().showPopup();
    } else {
      QAccessibleWidget::doAction(action);
    }
  }

 private:
  // The constructor passes only a DropDownList, so this cast holds.
  DropDownList& List() const { return *static_cast<DropDownList*>(widget()); }
};

// For any other class the factory returns nullptr, leaving the interface to Qt.
QAccessibleInterface* DropDownAccessibleFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(DropDownList::staticMetaObject.className()) &&
      object->isWidgetType()) {
    return new DropDownAccessible(static_cast<DropDownList*>(object));
  }
  return nullptr;
}

}  // namespace

DropDownList::DropDownList(QWidget* parent) : QComboBox(parent) {
  // The function-local static runs the lambda once, so the factory is installed by the first
  // DropDownList built and never again.
  static const bool installed = [] {
    QAccessible::installFactory(&DropDownAccessibleFactory);
    return true;
  }();
  (void)installed;
  setEditable(false);
}

int DropDownList::AddString(std::string_view text) {
  addItem(ToQString(text));
  return count() - 1;
}

// A position out of range gives an empty string.
std::string DropDownList::String(int position) const {
  if (position < 0 || position >= count()) return {};
  return ToUtf8(itemText(position));
}

// A position out of range clears the selection (index -1).
void DropDownList::SetCurSel(int position) {
  setCurrentIndex(position >= 0 && position < count() ? position : -1);
}

// --- Up-down arrows -------------------------------------------------------------------

std::optional<std::int32_t> ReadInteger(std::string_view text) {
  // Leading spaces and tabs and one sign are taken, then at least one digit. Reading stops at the
  // first non-digit, so "12abc" gives 12, while "abc" and "-" give nullopt.
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
  // Accumulated as a negative number, which reaches the most negative 32-bit value.
  constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::min();
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // The value stays at or above the 32-bit minimum before each step, so value*10 always fits in
    // 64 bits.
    value = value * 10 - (text[i] - '0');
    if (value < kLimit) return std::nullopt;
  }
  if (!negative) {
    // "2147483648" reaches the minimum exactly, which only a negative number may keep;
    // "-2147483648" gives the 32-bit minimum.
    if (value == kLimit) return std::nullopt;
    value = -value;
  }
  return static_cast<std::int32_t>(value);
}

UpDownControl::UpDownControl(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  // The arrows repeat while held and never take focus, so typing stays in the buddy.
  for (QToolButton* arrow : {up_, down_}) {
    arrow->setArrowType(arrow == up_ ? Qt::UpArrow : Qt::DownArrow);
    arrow->setAutoRepeat(true);
    arrow->setFocusPolicy(Qt::NoFocus);
  }
  // The arrows are no stops of the Tab order, but a screen reader lists them beside their
  // number.
  up_->setAccessibleName(QStringLiteral("増やす"));
  down_->setAccessibleName(QStringLiteral("減らす"));
  connect(up_, &QToolButton::clicked, this, [this] { Step(+1); });
  connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
  setFocusPolicy(Qt::NoFocus);
}

// The filter moves from the old buddy to the new one, so only the current buddy's keys reach
// eventFilter.
void UpDownControl::SetBuddy(QLineEdit* buddy) {
  if (buddy_) buddy_->removeEventFilter(this);
  buddy_ = buddy;
  if (buddy_) buddy_->installEventFilter(this);
}

// The ends may come in either order, and the position is clamped to the span between them. The
// buddy's text is not rewritten here.
void UpDownControl::SetRange(int lower, int upper) {
  lower_ = lower;
  upper_ = upper;
  position_ = std::clamp(position_, std::min(lower_, upper_), std::max(lower_, upper_));
}

void UpDownControl::SetPos(int position) {
  position_ = std::clamp(position, std::min(lower_, upper_), std::max(lower_, upper_));
  WriteBuddy();
}

void UpDownControl::Step(int delta) {
  const int low = std::min(lower_, upper_);
  const int high = std::max(lower_, upper_);
  if (buddy_) {
    // The arrows step from what the user typed; text that ReadInteger cannot read keeps the last
    // position.
    if (const auto typed = ReadInteger(ToUtf8(buddy_->text()))) {
      position_ = std::clamp(*typed, low, high);
    }
  }
  // A range given upper end first counts the other way, as the arrows then point.
  if (lower_ > upper_) delta = -delta;
  // The sum is taken as long long, so a step past INT_MAX is clamped instead of overflowing.
  const long long moved = static_cast<long long>(position_) + delta;
  position_ = static_cast<int>(std::clamp<long long>(moved, low, high));
  WriteBuddy();
}

void UpDownControl::WriteBuddy() {
  if (buddy_) buddy_->setText(QString::number(position_));
}

bool UpDownControl::eventFilter(QObject* watched, QEvent* event) {
  // Up and Down with no modifier but the keypad's step the number while the control is enabled.
  // Returning true keeps the key from the line edit.
  if (watched == buddy_ && event->type() == QEvent::KeyPress && isEnabled()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
      Step(key->key() == Qt::Key_Up ? +1 : -1);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void UpDownControl::resizeEvent(QResizeEvent*) {
  // An odd height gives the extra pixel to the lower arrow: with a height of 21, the up arrow gets
  // 10 and the down arrow 11.
  const int half = height() / 2;
  up_->setGeometry(0, 0, width(), half);
  down_->setGeometry(0, half, width(), height() - half);
}

// --- ListView ---------------------------------------------------------------------------

ListView::ListView(QWidget* parent) : QTableWidget(parent) {
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);  // Tab moves on to the next control of the dialog
  setWordWrap(false);
  setCornerButtonEnabled(false);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->setStretchLastSection(false);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  horizontalHeader()->setHighlightSections(false);
  // No style bits are set at first: cells are selected one by one, no grid is shown, and the row
  // height is set.
  SetExtendedStyle(0);
}

void ListView::SetExtendedStyle(unsigned styles) {
  extendedStyle_ = styles;
  setSelectionBehavior((styles & kFullRowSelect) ? SelectRows : SelectItems);
  setShowGrid((styles & kGridLines) != 0);
  // Rows are four pixels taller than the font's height.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
}

int ListView::ClientWidth() const {
  int width = contentsRect().width();
  // isVisibleTo(this) counts the scroll bar even while the view itself is hidden.
  if (verticalScrollBar()->isVisibleTo(this)) width -= verticalScrollBar()->width();
  return width;
}

int ListView::InsertColumn(int index, std::string_view heading, int width) {
  // The index is clamped to 0..columnCount, and the index actually used is returned.
  index = std::clamp(index, 0, columnCount());
  insertColumn(index);
  setHorizontalHeaderItem(index, new QTableWidgetItem(ToQString(heading)));
  setColumnWidth(index, width);
  return index;
}

void ListView::DeleteColumn(int index) {
  if (index >= 0 && index < columnCount()) removeColumn(index);
}

std::string ListView::ColumnHeading(int index) const {
  const QTableWidgetItem* header = horizontalHeaderItem(index);
  return header ? ToUtf8(header->text()) : std::string();
}

int ListView::InsertItem(int index, std::string_view text) {
  index = std::clamp(index, 0, rowCount());
  insertRow(index);
  // Only column 0 gets an item; other cells stay empty until SetItemText fills them.
  setItem(index, 0, new QTableWidgetItem(ToQString(text)));
  return index;
}

void ListView::SetItemText(int row, int column, std::string_view text) {
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
  // An existing cell is reused, and a missing cell is created; rows or columns out of range are
  // ignored above.
  if (QTableWidgetItem* cell = item(row, column)) {
    cell->setText(ToQString(text));
  } else {
    setItem(row, column, new QTableWidgetItem(ToQString(text)));
  }
}

std::string ListView::ItemText(int row, int column) const {
  const QTableWidgetItem* cell = item(row, column);
  // A missing cell, or a row or column out of range, gives an empty string.
  return cell ? ToUtf8(cell->text()) : std::string();
}

void ListView::DeleteItem(int row) {
  if (row < 0 || row >= rowCount()) return;
  // The view would pass the selection on to the next row; a deleted row's selection goes
  // with it.
  const bool selected = SelectedItem() == row;
  removeRow(row);
  if (selected) clearSelection();
}

// Only the rows go; the columns and their headings stay.
void ListView::DeleteAllItems() { setRowCount(0); }

int ListView::SelectedItem() const {
  int first = -1;
  for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
    // The lowest selected row is returned, or -1 when nothing is selected.
    if (first < 0 || index.row() < first) first = index.row();
  }
  return first;
}

void ListView::SelectItem(int row) {
  if (row < 0 || row >= rowCount()) {
    clearSelection();
    return;
  }
  const QModelIndex cell = model()->index(row, 0);
  // ClearAndSelect replaces the whole selection and makes the cell current; with full-row
  // selection, Rows selects the whole row.
  QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
  if (selectionBehavior() == SelectRows) flags |= QItemSelectionModel::Rows;
  selectionModel()->setCurrentIndex(cell, flags);
}

}  // namespace tessel::dialogs
