#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "dialogs/WaitNote.h"

namespace tessel::dialogs {
namespace {

constexpr const char* kText =
    "別の実行がこのプロジェクトに書き込んでいます。終わるのを待っています…";

// The note tries again on its timer until the attempt succeeds; meanwhile it is shown,
// modeless, and its owner takes no input; afterwards the owner is as it was.
TEST(WaitNote, TriesOnItsTimerUntilTheAttemptSucceeds) {
  QWidget owner;
  owner.show();
  WaitNote note(&owner, "Tessel2", kText);
  int attempts = 0;
  bool shownWhileWaiting = false, ownerBlocked = false;
  const bool acquired = note.WaitFor(
      [&] {
        shownWhileWaiting = note.isVisible() && !note.isModal();
        ownerBlocked = !owner.isEnabled() && note.isEnabled();
        return ++attempts == 3;
      },
      1);
  EXPECT_TRUE(acquired);
  EXPECT_EQ(attempts, 3);
  EXPECT_TRUE(shownWhileWaiting);
  EXPECT_TRUE(ownerBlocked);
  EXPECT_FALSE(note.isVisible());
  EXPECT_TRUE(owner.isEnabled());
  EXPECT_EQ(note.findChild<QLabel*>()->text(), QString::fromUtf8(kText));
  EXPECT_EQ(note.windowTitle(), QStringLiteral("Tessel2"));
}

TEST(WaitNote, CancelEndsTheWaitWithoutTheLock) {
  QWidget owner;
  owner.show();
  WaitNote note(&owner, "Tessel2", kText);
  int attempts = 0;
  // The user cancels after the second try.
  const bool acquired = note.WaitFor(
      [&] {
        if (++attempts == 2) QTimer::singleShot(0, note.CancelButton(), &QPushButton::click);
        return false;
      },
      1);
  EXPECT_FALSE(acquired);
  EXPECT_GE(attempts, 2);
  EXPECT_FALSE(note.isVisible());
  EXPECT_TRUE(owner.isEnabled());
}

}  // namespace
}  // namespace tessel::dialogs
