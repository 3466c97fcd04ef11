// The resources of the program, as the framework finds them: dialog layouts, texts and
// icons by numeric id. res/ provides them.
#pragma once

#include <QIcon>
#include <string>

#include "platform/dialogs/DialogTemplate.h"

namespace tessel::dialogs {

// The layout of dialog `id`; null when there is none.
const DialogTemplate* FindDialogResource(int id);
// The layout of dialog `id`, which the program's own resources must hold: a missing one
// is a fault of the build and ends the program.
const DialogTemplate& DialogResource(int id);
// The text resource `id` (UTF-8); empty when there is none.
std::string LoadStringResource(int id);
// The icon resource `id` in all its sizes; a null icon when there is none.
QIcon LoadIconResource(int id);

}  // namespace tessel::dialogs
