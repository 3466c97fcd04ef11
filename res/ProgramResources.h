// This program's resource table: the layouts of every dialog, its texts and its icon. The
// window hands it to the dialog framework at start-up.
#pragma once

#include "dialogs/Resources.h"

namespace tessel::res {

const dialogs::ResourceTable& ProgramResources();

}  // namespace tessel::res
