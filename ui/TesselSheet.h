// The settings sheet of the main dialog: the pages "ライブラリ" and "ソースファイル" over
// the main dialog's frame 1026. The sheet has no settings, buttons or commands of its own.
#pragma once

#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/PropertySheet.h"
#include "ui/LibPPage.h"
#include "ui/SheetOwner.h"
#include "ui/SrcPPage.h"

namespace tessel {

class CTesselSheet final : public dialogs::PropertySheet {
 public:
  CTesselSheet(SheetOwner& owner, dialogs::DialogHost& host);

  CLibPPage libPage;
  CSrcPPage srcPage;

  // Moves the created sheet over frame 1026 of `mainDialog` and fits its tab strip to the
  // frame, keeping the margin the sheet had around it; then the library page is current.
  // Without a frame 1026 the sheet stays where it is.
  void PlaceInFrame(dialogs::Dialog& mainDialog);
};

}  // namespace tessel
