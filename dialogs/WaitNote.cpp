/*
 * Shows a modeless note with wrapped text and a cancel button, and waits in a nested event loop
 * that calls an attempt on a timer. The loop quits when the attempt succeeds or the dialog
 * finishes; the cancel button finishes it through reject. While the loop runs, the owner is
 * disabled, and its earlier enabled state is restored afterwards.
 */
#include "dialogs/WaitNote.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "dialogs/ControlKinds.h"

namespace tessel::dialogs {

WaitNote::WaitNote(QWidget* owner, std::string_view caption, std::string_view text)
    : QDialog(owner),
      text_(new QLabel(ToQString(text), this)),
      cancel_(new QPushButton(QStringLiteral("キャンセル"), this)) {
  setWindowTitle(ToQString(caption));
  setModal(false);
  text_->setWordWrap(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  layout->addLayout(buttons);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

bool WaitNote::WaitFor(const std::function<bool()>& attempt, int intervalMs) {
  QWidget* owner = parentWidget();
  // The earlier state is kept so that an owner that was already disabled stays disabled after the
  // wait.
  const bool ownerWasEnabled = owner && owner->isEnabled();
  if (owner) owner->setEnabled(false);
  setEnabled(true);  // a child of the disabled owner would be disabled with it

  QEventLoop loop;
  bool acquired = false;
  QTimer timer;
  timer.setInterval(intervalMs);
  connect(&timer, &QTimer::timeout, &loop, [&] {
    if (!attempt()) return;
    acquired = true;
    loop.quit();
  });
  // Cancel or closing finishes the dialog and quits the loop with `acquired` still false.
  connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
  show();
  timer.start();
  loop.exec();
  timer.stop();
  hide();
  if (owner) owner->setEnabled(ownerWasEnabled);
  return acquired;
}

}  // namespace tessel::dialogs
