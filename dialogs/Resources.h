// The resources of a program, as the framework finds them: dialog layouts, texts and icons
// by numeric id. The framework holds none of its own: the program hands its table in once
// at start-up (res/ has this program's), before the first dialog is built.
#pragma once

#include <QIcon>
#include <span>
#include <string>

#include "dialogs/DialogTemplate.h"

namespace tessel::dialogs {

struct ResourceTable {
  std::span<const DialogTemplate* const> dialogs;
  std::string (*loadString)(int id) = nullptr;  // UTF-8; empty when there is none
  QIcon (*loadIcon)(int id) = nullptr;          // all sizes; null when there is none
};

// Makes `table` the program's resources; it must outlive every dialog.
void InstallResources(const ResourceTable& table);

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
