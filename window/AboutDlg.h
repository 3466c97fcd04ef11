// The About box (dialog 100): the program icon, its name, version and what it is, and OK.
#pragma once

#include "platform/dialogs/Dialog.h"

namespace tessel {

class CAboutDlg final : public dialogs::Dialog {
 public:
  // Opens over `owner`, through the owner's host.
  explicit CAboutDlg(dialogs::Dialog& owner);
};

}  // namespace tessel
