// The common controls that a program fills at run time: the tab strip and the list view in
// report view. A dialog reaches them with Control<TabStrip>(id) or Control<ListView>(id)
// and works with rows, columns and tabs by index, as the layouts' programs expect.
//
// Changes the program makes are silent; only the user's choice of a tab or a drop-down
// entry reaches the dialog, as Notification::SelectionChanged.
#pragma once

#include <QTableWidget>
#include <QWidget>
#include <functional>
#include <string>
#include <string_view>

class QTabBar;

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
  void DeleteAllItems();
  int ItemCount() const;
  std::string ItemText(int index) const;
  // The current tab, -1 when there is none. Setting it does not notify.
  int CurSel() const;
  void SetCurSel(int index);

  // The strip's own tab bar, for tests that click a tab as a user would.
  QTabBar& Bar() const { return *bar_; }

  // Called when the user makes another tab current.
  std::function<void()> onUserChange;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QTabBar* bar_;
  bool programmatic_ = false;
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
