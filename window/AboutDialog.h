// The About box (dialog 100): the program icon, its name, version and what it is, and OK.
#pragma once

#include "dialogs/Dialog.h"

namespace tessel {

class AboutDialog final : public dialogs::Dialog {
 public:
  // Opens over `owner`, through the owner's host.
  explicit AboutDialog(dialogs::Dialog& owner);
};

}  // namespace tessel
