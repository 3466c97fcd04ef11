/*
 * Builds the About box from resource kAboutDialog and shows it over the owner through the owner's
 * host.
 */
#include "window/AboutDialog.h"

#include "dialogs/Resources.h"
#include "res/ResourceIds.h"

namespace tessel {

AboutDialog::AboutDialog(dialogs::Dialog& owner)
    : Dialog(dialogs::DialogResource(res::kAboutDialog), owner.Host(), &owner) {}

}  // namespace tessel
