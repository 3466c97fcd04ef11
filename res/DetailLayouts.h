// The layouts of the detail settings dialog and its entry dialogs, which
// FindDialogResource looks through after the main window's own.
#pragma once

#include <span>

#include "dialogs/DialogTemplate.h"

namespace tessel::res {

std::span<const dialogs::DialogTemplate* const> DetailDialogLayouts();

}  // namespace tessel::res
