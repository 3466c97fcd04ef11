#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTest>

#include "dialogs/ControlKinds.h"
#include "dialogs/Dialog.h"
#include "dialogs/Resources.h"
#include "dialogs/testing/ScriptedHost.h"
#include "res/ResourceIds.h"
#include "res/SheetLayouts.h"
#include "tests/support/ScriptedPrompt.h"

namespace tessel::dialogs {
namespace {

// Every caption of every layout fits its control at the dialog font: the layouts were
// drawn for another font, and a clipped Japanese caption is unreadable.
TEST(ResourcesTest, EveryCaptionFitsItsControl) {
  test::ScriptedPrompt prompt;
  ScriptedHost host(prompt);
  for (const int id :
       {res::kMainDialog, res::kAboutDialog, res::kDetailSettingsDialog, res::kEntryDialog,
        res::kSectionEntryDialog, res::kLibraryPage, res::kSourcePage, res::kVideoDialog,
        res::kDisplayDialog, res::kAllocationDialog}) {
    const DialogTemplate* layout = FindDialogResource(id);
    ASSERT_NE(layout, nullptr) << id;
    Dialog dialog(*layout, host);
    const QFontMetrics metrics(dialog.font());
    int index = 0;
    for (const QObject* child : dialog.children()) {
      const auto* widget = qobject_cast<const QWidget*>(child);
      if (!widget) continue;
      SCOPED_TRACE(::testing::Message() << "dialog " << id << ", control " << index++);
      QString text;
      int room = widget->width();
      if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        text = label->text();
      } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
        text = group->title();
        room -= 2 * metrics.averageCharWidth();  // the frame's corners beside the title
      } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        text = button->text().remove(QLatin1Char('&'));
        room = button->inherits("QPushButton")
                   ? room - 4
                   : room - button->sizeHint().width() + metrics.horizontalAdvance(text);
      }
      if (text.isEmpty()) continue;
      // A caption may hold several lines; each must fit.
      const QStringList lines = text.split(QLatin1Char('\n'));
      for (const QString& line : lines) {
        EXPECT_LE(metrics.horizontalAdvance(line), room) << text.toStdString();
      }
      EXPECT_GE(widget->height(), lines.size() * metrics.height()) << text.toStdString();
    }
  }
}

// The number edits read what the user typed as the dialogs read numbers (blanks, a sign,
// then digits, and whatever follows is ignored), so no edit may refuse a keystroke.
TEST(ResourcesTest, EveryEditTakesWhateverIsTyped) {
  test::ScriptedPrompt prompt;
  ScriptedHost host(prompt);
  for (const int id : {res::kMainDialog, res::kSectionEntryDialog, res::kVideoDialog,
                       res::kDisplayDialog, res::kAllocationDialog}) {
    Dialog dialog(DialogResource(id), host);
    for (const ControlTemplate& control : dialog.Layout().controls) {
      auto* edit = dialog.Control<QLineEdit>(control.id);
      if (!edit) continue;
      SCOPED_TRACE(::testing::Message() << "dialog " << id << ", edit " << control.id);
      edit->clear();
      QTest::keyClicks(edit, QStringLiteral(" -12ab"));
      EXPECT_EQ(dialog.ItemText(control.id), " -12ab");
    }
  }
}

TEST(ResourcesTest, TextsAndTheProgramIcon) {
  EXPECT_EQ(LoadStringResource(res::kAppTitle), "Tessel2");
  EXPECT_EQ(LoadStringResource(res::kAboutMenuText), "About Tessel2(&A)...");
  EXPECT_EQ(LoadStringResource(1), "");
  const QIcon icon = LoadIconResource(res::kProgramIcon);
  ASSERT_FALSE(icon.isNull());
  for (const int size : {16, 32, 48}) {
    EXPECT_EQ(icon.pixmap(size, size).size(), QSize(size, size));
  }
  EXPECT_TRUE(LoadIconResource(1).isNull());
  EXPECT_EQ(FindDialogResource(1), nullptr);
}

}  // namespace
}  // namespace tessel::dialogs
