// A dialog built from its layout: controls addressed by numeric id, command handlers by
// id, value exchange between members and controls in both directions, and a modal run
// through a DialogHost.
//
// Keys and commands follow the dialog conventions the layouts were drawn for: Enter is
// command 1 (or the focused push button), Esc and the close box are command 2. Without a
// handler, command 1 collects the values and ends the dialog with IDOK, command 2 ends it
// with IDCANCEL.
//
// A dialog's own keys work from any control inside it, pages of an embedded sheet
// included: Ctrl+Tab and Ctrl+PageDown choose the next tab of its tab strip,
// Ctrl+Shift+Tab and Ctrl+PageUp the previous one; the arrow keys in a radio group move
// round it in layout order past disabled buttons, as Windows does; Shift+F10 and the Menu key open
// the window menu, or an edit's own menu when an edit has the focus. Tab into a radio group lands
// on its checked button. The focus is drawn from the moment the dialog opens.
//
// A dialog larger than the available area of its screen keeps its layout and scrolls
// inside a window that fits; the focused control is always scrolled into view.
#pragma once

#include <QDialog>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogs/DialogHost.h"
#include "dialogs/DialogTemplate.h"
#include "dialogs/DialogUnits.h"

class QButtonGroup;
class QRadioButton;
class QScrollArea;

namespace tessel::dialogs {

class ControlClass;
class Dialog;

// What a control reports besides a click.
enum class Notification {
  Clicked,    // a button was pressed (and the command of a push button)
  Changed,    // the text of an edit changed
  SelChange,  // the user chose another entry of a list or another tab
};

// The two directions of an exchange: show the members in the controls, or collect the
// controls into the members.
enum class Exchange { Show, Collect };

// One pass of Dialog::ExchangeValues.
class DataExchange {
 public:
  DataExchange(Dialog& dialog, Exchange direction) : dialog_(dialog), direction_(direction) {}

  bool Collecting() const { return direction_ == Exchange::Collect; }

  // A check box or radio button and an int: 1 checked, 0 clear.
  void Check(int id, int& value);
  // A control's text and a string. Collected text is in the CP932 repertoire.
  void Text(int id, std::string& value);
  // The radio group that starts with button `firstId` and an int: the position of the
  // checked button in the group, -1 when none is checked.
  void Radio(int firstId, int& index);

  // Ends the pass: the value of control `id` is not acceptable. The control gets the
  // focus, and the remaining members are left as they are.
  void Fail(int id);
  bool Failed() const { return failed_; }

 private:
  Dialog& dialog_;
  Exchange direction_;
  bool failed_ = false;
};

// Commands of the window menu (the context menu that stands in for the system menu).
inline constexpr int kMenuMinimize = 0xF020;
inline constexpr int kMenuClose = 0xF060;

class Dialog : public QDialog {
  Q_OBJECT

 public:
  // Builds the window and every control of `layout`, which must outlive the dialog.
  // `parent` owns the dialog's window (it is centred over it) and may be null.
  Dialog(const DialogTemplate& layout, DialogHost& host, QWidget* parent = nullptr);
  ~Dialog() override;

  const DialogTemplate& Layout() const { return layout_; }
  DialogHost& Host() const { return host_; }

  // Runs the dialog modally through its host and returns its end code.
  int DoModal();
  // Called by the host before the dialog is shown: Initialize and the first focus.
  // Runs once.
  void Prepare();
  void EndDialog(int code);
  bool Ended() const { return ended_; }
  int EndCode() const { return endCode_; }

  // The widget the controls are children of: the dialog itself, or the scrolled area of a
  // dialog too large for its screen. A widget laid over the controls (an embedded sheet)
  // belongs here too.
  QWidget* ClientArea() const { return client_; }
  // The scroll area of a dialog too large for its screen; null when the dialog fits.
  QScrollArea* Scroller() const { return scroller_; }

  // --- Controls by id ---------------------------------------------------------------
  // The widget of control `id`; null when the layout has no such control.
  QWidget* Item(int id) const;
  template <class Widget>
  Widget* Control(int id) const {
    return qobject_cast<Widget*>(Item(id));
  }
  // The text of a control, brought into the CP932 repertoire as a program working in
  // code page 932 receives it.
  std::string ItemText(int id) const;
  void SetItemText(int id, std::string_view text);
  int IsChecked(int id) const;
  void SetChecked(int id, int state);
  // The radio group of button `firstId`, in layout order: the position of the checked
  // button (-1 when none is), and checking the button at `index` (clearing the others).
  int CheckedRadio(int firstId) const;
  void CheckRadio(int firstId, int index);
  // The number at the start of control `id`'s text (ReadInteger); nullopt when the text
  // does not begin with one.
  std::optional<std::int32_t> ItemInt(int id) const;
  void EnableItem(int id, bool enable);
  void ShowItem(int id, bool show);
  // Gives control `id` the input focus.
  void FocusItem(int id);
  // Selects the whole text of edit `id` and shows its end.
  void SelectAllText(int id);
  // Where control `id` lies in the dialog, in pixels.
  QRect ItemRect(int id) const;
  QRect ToPixels(const DialogRect& rect) const { return dialogs::ToPixels(rect, units_); }

  // --- Commands -----------------------------------------------------------------------
  using Handler = std::function<void()>;
  // `handler` runs for command `id` (a button click, Enter for 1, Esc for 2).
  void OnCommand(int id, Handler handler) {
    OnNotify(id, Notification::Clicked, std::move(handler));
  }
  void OnNotify(int id, Notification code, Handler handler);
  // Sends a command or notification to the dialog now.
  void Command(int id, Notification code = Notification::Clicked);
  // Queues command `id` until the current event has been handled (the host decides when;
  // a close request posted while opening runs once the dialog is up).
  void PostCommand(int id);
  // Delivers the queued commands in order. Called by the host.
  void DeliverPosted();
  bool HasPosted() const { return !posted_.empty(); }

  // --- Values -------------------------------------------------------------------------
  // One exchange pass over ExchangeValues. Returns false when a value was refused.
  bool UpdateData(Exchange direction);

  // --- Window menu --------------------------------------------------------------------
  // The context menu of the dialog's background holds the window commands, then what is
  // appended here.
  void AppendMenuSeparator() { windowMenu_.push_back({}); }
  void AppendMenuItem(int command, std::string text) {
    windowMenu_.push_back({command, std::move(text)});
  }

  // --- Dropped files ------------------------------------------------------------------
  // Lets the user drop files and folders from a file manager anywhere on the dialog;
  // each drop calls OnDropFiles.
  void DragAcceptFiles(bool accept) { setAcceptDrops(accept); }

  // Qt's own ways of ending a dialog go through commands 1 and 2.
  void accept() override { Command(IDOK); }
  void reject() override { Command(IDCANCEL); }

 protected:
  // Called once when the dialog opens. The default shows the members in the controls.
  // Return true to give the focus to the first control in the Tab order, false when the
  // function has placed the focus itself.
  virtual bool Initialize();
  virtual void ExchangeValues(DataExchange& exchange);
  // Command 1 without a handler: collect, then end with IDOK.
  virtual void OnOK();
  // Command 2 without a handler: end with IDCANCEL.
  virtual void OnCancel();
  // A command chosen from the window menu.
  virtual void OnWindowMenuCommand(int command);
  // Files or folders were dropped: their Windows paths in the order of the drop. Dropped
  // items that are not local files, or that no drive of the prefix reaches, are left out;
  // a drop with none left calls nothing. The default ignores the drop.
  virtual void OnDropFiles(const std::vector<std::string>& paths);

  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void showEvent(QShowEvent* event) override;
  // The dialog's own keys, taken before the control with the focus sees them.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  struct Entry {
    const ControlTemplate* control;
    const ControlClass* kind;
    QWidget* widget;
  };
  const Entry* Find(int id) const;
  void BuildControls();
  // The innermost group box whose rectangle holds `rect`; null when none does.
  const Entry* EnclosingGroup(const DialogRect& rect) const;
  // Gives every focusable control an accessible name from the layout (the label before
  // it, else the group box around it) and buttons that read alike a description.
  void NameControls();
  // What NameControls left without a name takes the dialog's caption, once Initialize
  // has set it.
  void NameByCaption();
  // Wraps the controls in a scroll area when the layout is larger than what the screen
  // has room for.
  void FitToScreen(QSize layoutSize);
  // Moves the focus from `focus`, a radio button, to the checked button of its group.
  static void FocusCheckedRadio(QWidget* focus, Qt::FocusReason reason);
  // Ctrl+Tab and its siblings: chooses the tab `step` places away on the tab strip
  // nearest to `focus`. False when the dialog has no tab strip.
  bool StepTabs(QWidget* focus, int step);
  // The arrow keys in a radio group: the focus goes to the button `step` places away in
  // layout order, round the group and past disabled or hidden buttons, and checks it.
  void StepRadio(QRadioButton& from, int step);
  // Shift+F10 and the Menu key: the context menu of `focus` from the keyboard.
  void KeyboardMenu(QWidget* focus);

  const DialogTemplate& layout_;
  DialogHost& host_;
  DialogBaseUnits units_;
  std::vector<Entry> entries_;  // in layout order
  std::map<std::pair<int, Notification>, Handler> handlers_;
  std::deque<int> posted_;
  std::vector<MenuItem> windowMenu_;
  QWidget* client_ = this;
  QScrollArea* scroller_ = nullptr;
  bool forwardingMenu_ = false;
  int defaultCommand_ = IDOK;
  bool initialised_ = false;
  bool ended_ = false;
  int endCode_ = 0;
};

}  // namespace tessel::dialogs
