// The settings sheet of the main dialog: the pages "ライブラリ" and "ソースファイル" over
// the main dialog's frame res::kSheetFrame. The sheet has no settings, buttons or commands of its
// own.
#pragma once

#include "dialogs/Dialog.h"
#include "dialogs/PropertySheet.h"
#include "ui/LibraryPage.h"
#include "ui/SheetOwner.h"
#include "ui/SourcePage.h"

namespace tessel {

class SettingsSheet final : public dialogs::PropertySheet {
 public:
  SettingsSheet(SheetOwner& owner, dialogs::DialogHost& host);

  LibraryPage libPage;
  SourcePage srcPage;

  // Moves the created sheet over the frame res::kSheetFrame of `mainDialog` and fits its tab strip
  // to the frame, keeping the margin the sheet had around it; then the library page is current.
  // Without that frame the sheet stays where it is.
  void PlaceInFrame(dialogs::Dialog& mainDialog);
};

}  // namespace tessel
