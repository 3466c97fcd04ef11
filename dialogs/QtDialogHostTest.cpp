#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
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

}  // namespace
}  // namespace tessel::dialogs
