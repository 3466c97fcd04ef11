// The note the window shows while a run waits for a lock another program holds: modeless,
// with the reason and a cancel button. Meanwhile the lock is tried again on a timer and
// the window goes on repainting; its owner takes no input, so the run that waits cannot
// be started a second time.
#pragma once

#include <QDialog>
#include <functional>
#include <string_view>

class QLabel;
class QPushButton;
class QTimer;

namespace tessel::dialogs {

// The time between two attempts of a wait, in milliseconds.
inline constexpr int kWaitNoteInterval = 250;

class WaitNote final : public QDialog {
  Q_OBJECT

 public:
  WaitNote(QWidget* owner, std::string_view caption, std::string_view text);

  // Shows the note and calls `attempt` every `intervalMs` until it returns true (true) or
  // the user cancels or closes the note (false); then the note closes.
  bool WaitFor(const std::function<bool()>& attempt, int intervalMs = kWaitNoteInterval);

  QPushButton* CancelButton() const { return cancel_; }

 private:
  QLabel* text_;
  QPushButton* cancel_;
};

}  // namespace tessel::dialogs
