#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <array>

#include "dialogs/Dialog.h"
#include "dialogs/QtDialogHost.h"

namespace tessel::dialogs {
namespace {

constexpr std::array kControls = {
    ControlTemplate{IDOK, ControlKind::PushButton, "OK", {4, 4, 40, 14}, kDefault},
};
constexpr DialogTemplate kLayout{901, "閉じる", 60, 30, 8, kCaption | kSystemMenu, kControls};

// The real host runs Qt's event loop: a close request posted while the dialog opens must
// reach the dialog once that loop runs, and end it.
TEST(QtDialogHostTest, ACloseRequestPostedWhileOpeningEndsTheModalRun) {
  class ClosingDialog final : public Dialog {
   public:
    explicit ClosingDialog(DialogHost& host) : Dialog(kLayout, host) {}
    bool visibleAtClose = false;

   protected:
    bool Initialize() override {
      PostCommand(IDCANCEL);
      OnCommand(IDCANCEL, [this] {
        visibleAtClose = isVisible();
        EndDialog(IDCANCEL);
      });
      return true;
    }
  };
  QtDialogHost host(DriveMap("/nonexistent-prefix"), "Tessel2");
  ClosingDialog dialog(host);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(dialog.visibleAtClose);
  EXPECT_FALSE(dialog.isVisible());
}

// A question's details go to the box's details area, its text and buttons unchanged; a box
// without details has no details area.
TEST(QtDialogHostTest, DetailsGoToTheMessageBoxsDetailsArea) {
  QtDialogHost host(DriveMap("/nonexistent-prefix"), "Tessel2");
  for (const std::string details : {"新規作成：main.c\n変更なし：P.sln\n", ""}) {
    QString text, detailed;
    int buttons = 0;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      text = box->text();
      detailed = box->detailedText();
      for (QAbstractButton* b : box->buttons())
        buttons += box->buttonRole(b) != QMessageBox::ActionRole;
      box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_EQ(host.MessageBox(nullptr, "上書きしますか？", MessageKind::QuestionOkCancel, details),
              MessageAnswer::Cancel);
    EXPECT_EQ(text, QString::fromUtf8("上書きしますか？"));
    EXPECT_EQ(detailed.toStdString(), details);
    EXPECT_EQ(buttons, 2);  // OK and Cancel; the details button is an action of its own
  }
}

// The file-open dialog that comes back after a No to "create it?" shows the name the
// user had typed, in its folder, rather than an empty field.
TEST(QtDialogHostTest, AFileDialogStartedAtAFileShowsItsNameInItsFolder) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::AnyFile);
  StartFileDialogAt(dialog, std::filesystem::path(folder.path().toStdString()) / "新しい.lib");
  EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(folder.path()).canonicalPath());
  const auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->text(), QStringLiteral("新しい.lib"));
}

// The folder browser lists a folder's type and date in Japanese whatever the locale the
// test runs in (the C locale under ctest), as Windows Explorer's Japanese columns do.
TEST(QtDialogHostTest, TheFolderBrowserListsTypesAndDatesInJapanese) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
  const std::unique_ptr<QFileDialog> dialog =
      MakeFolderDialog(nullptr, QStringLiteral("参照"), folder.path().toStdString());
  auto* files = dialog->findChild<QFileSystemModel*>();
  auto* view = dialog->findChild<QTreeView*>();
  ASSERT_NE(files, nullptr);
  ASSERT_NE(view, nullptr);
  const auto* shown = qobject_cast<const QAbstractProxyModel*>(view->model());
  ASSERT_NE(shown, nullptr);
  const QModelIndex sub = files->index(folder.path() + QStringLiteral("/sub"));
  ASSERT_TRUE(sub.isValid());
  const auto text = [&](int column) {
    return shown->mapFromSource(sub.siblingAtColumn(column)).data().toString();
  };
  EXPECT_EQ(text(2).toStdString(), "フォルダー");
  // 2026/12/17 10:30: year first, 24 hours, no "AM"/"PM" or month names.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}/\\d{2}/\\d{2} \\d{1,2}:\\d{2}$"))
                  .match(text(3))
                  .hasMatch())
      << text(3).toStdString();
}

}  // namespace
}  // namespace tessel::dialogs
