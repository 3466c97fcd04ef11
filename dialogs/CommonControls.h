// The common controls that a program fills at run time: the tab strip and the list view in
// report view, and the drop-down list; and the up-down arrows of a number edit. A dialog
// reaches them with Control<TabStrip>(id) and so on, and works with rows, columns, tabs
// and entries by index.
//
// Changes the program makes are silent; only the user's choice of a tab or a drop-down
// entry reaches the dialog, as Notification::SelChange.
#pragma once

#include <QComboBox>
#include <QTableWidget>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QLineEdit;
class QTabBar;
class QToolButton;

namespace tessel::dialogs {

// Tabs along the top of a page area. The controls shown on a page are siblings laid over
// the area, so the strip itself holds nothing but its tabs.
class TabStrip final : public QWidget {
  Q_OBJECT

 public:
  explicit TabStrip(QWidget* parent = nullptr);

  // Inserts a tab before `index` (at the end when index is the count) and returns its
  // index. The first tab of an empty strip becomes the current one.
  int InsertItem(int index, std::string_view text);
  int ItemCount() const;
  std::string ItemText(int index) const;
  // The current tab, -1 when there is none. Setting it does not notify.
  int CurSel() const;
  void SetCurSel(int index);
  // Makes tab `index` current as the user does, so onUserChange is called; an index past
  // either end wraps around.
  void ChooseAsUser(int index);
  // The page area inside the frame, in the strip's own coordinates.
  QRect DisplayRect() const;

  // Called when the user makes another tab current.
  std::function<void()> onUserChange;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QTabBar* bar_;
  bool programmatic_ = false;
};

// The number at the start of `text`, read as a dialog reads an edit that holds a number:
// leading blanks and one sign are skipped, then the digits up to the first character that
// is not a digit. nullopt when no digit follows, or when the number does not fit in 32 bits.
std::optional<std::int32_t> ReadInteger(std::string_view text);

// Up and down arrows attached to an edit, their buddy: each arrow, and the Up and Down
// keys in the buddy, move the position by one inside the range and write it into the
// buddy as plain decimal digits. The layout places them inside the right end of the buddy.
class UpDownControl final : public QWidget {
  Q_OBJECT

 public:
  explicit UpDownControl(QWidget* parent = nullptr);

  void SetBuddy(QLineEdit* buddy);
  QLineEdit* Buddy() const { return buddy_; }

  // The range, lower end first. The position is kept inside it.
  void SetRange(int lower, int upper);

  // Sets the position, moved into the range, and writes it into the buddy.
  void SetPos(int position);
  int Pos() const { return position_; }

  // One press of an arrow, `delta` +1 (up) or -1 (down): a number typed into the buddy
  // becomes the position first (moved into the range), then the position moves by
  // `delta`, stopping at the ends of the range, and is written into the buddy.
  void Step(int delta);

  QToolButton* UpArrow() const { return up_; }
  QToolButton* DownArrow() const { return down_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void WriteBuddy();

  QLineEdit* buddy_ = nullptr;
  QToolButton* up_;
  QToolButton* down_;
  int lower_ = 0;
  int upper_ = 100;
  int position_ = 0;
};

// A list that drops down from a closed field; the user can only choose its entries.
// Positions count from 0; -1 is "no selection".
class DropDownList final : public QComboBox {
  Q_OBJECT

 public:
  explicit DropDownList(QWidget* parent = nullptr);

  void ResetContent() { clear(); }
  // Appends `text` and returns its position.
  int AddString(std::string_view text);
  int Count() const { return count(); }
  std::string String(int position) const;
  int CurSel() const { return currentIndex(); }
  // Selects `position`; a position the list does not have clears the selection.
  void SetCurSel(int position);
};

// A list view in report view: column headers and rows of texts, one text per column, that
// the user selects but never edits.
class ListView final : public QTableWidget {
  Q_OBJECT

 public:
  explicit ListView(QWidget* parent = nullptr);

  // Extended styles, turned on and off after creation.
  enum ExtendedStyle : unsigned {
    kFullRowSelect = 1u << 0,  // a selected row is highlighted across every column
    kGridLines = 1u << 1,      // lines between rows and columns
  };
  void SetExtendedStyle(unsigned styles);
  unsigned GetExtendedStyle() const { return extendedStyle_; }

  // The width inside the border, in pixels: what a column must have to fill the view.
  int ClientWidth() const;

  // Inserts a column with `heading` and `width` pixels before `index`; returns its index.
  int InsertColumn(int index, std::string_view heading, int width);
  void DeleteColumn(int index);
  int ColumnCount() const { return columnCount(); }
  std::string ColumnHeading(int index) const;
  int ColumnWidth(int index) const { return columnWidth(index); }

  // Inserts a row before `index` (at the end when index is the count) with `text` in the
  // first column; returns the row's index.
  int InsertItem(int index, std::string_view text);
  void SetItemText(int row, int column, std::string_view text);
  // The text of a cell; empty outside the rows and columns.
  std::string ItemText(int row, int column) const;
  int ItemCount() const { return rowCount(); }
  void DeleteItem(int row);
  void DeleteAllItems();

  // The selected row, -1 when none is.
  int SelectedItem() const;
  void SelectItem(int row);

 private:
  unsigned extendedStyle_ = 0;
};

}  // namespace tessel::dialogs
