/*
 * Keeps a pointer to the one installed ResourceTable and answers every lookup from it; before
 * InstallResources runs, every lookup finds nothing.
 */
#include "dialogs/Resources.h"

#include <QtGlobal>

namespace tessel::dialogs {
namespace {

const ResourceTable* installed = nullptr;

}  // namespace

void InstallResources(const ResourceTable& table) { installed = &table; }

const DialogTemplate* FindDialogResource(int id) {
  if (!installed) return nullptr;
  // Searches in table order, and the first layout with a matching id wins.
  for (const DialogTemplate* layout : installed->dialogs) {
    if (layout->id == id) return layout;
  }
  return nullptr;
}

const DialogTemplate& DialogResource(int id) {
  const DialogTemplate* layout = FindDialogResource(id);
  if (!layout) qFatal("dialog resource %d is missing", id);
  return *layout;
}

std::string LoadStringResource(int id) {
  return installed && installed->loadString ? installed->loadString(id) : std::string();
}

QIcon LoadIconResource(int id) {
  return installed && installed->loadIcon ? installed->loadIcon(id) : QIcon();
}

}  // namespace tessel::dialogs
