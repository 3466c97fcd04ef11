#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <array>

#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/QtDialogHost.h"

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
    bool OnInitDialog() override {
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
