#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tessel::dialogs
