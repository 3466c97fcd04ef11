/*
 * Loads the kAboutDialog resource and opens it over the owner, using the owner's host.
 */
#include "window/AboutDlg.h"

#include "platform/dialogs/Resources.h"
#include "res/ResourceIds.h"

namespace tessel {

CAboutDlg::CAboutDlg(dialogs::Dialog& owner)
    : Dialog(dialogs::DialogResource(res::kAboutDialog), owner.Host(), &owner) {}

}  // namespace tessel
