/*
 * Opens EntryDialog with captionText as its title and focus in the entry edit, and exchanges
 * entryText with that edit, so after OK it holds the typed text.
 */
#include "ui/EntryDialog.h"

#include "dialogs/ControlKinds.h"
#include "dialogs/Resources.h"
#include "res/ResourceIds.h"

namespace tessel {

EntryDialog::EntryDialog(dialogs::DialogHost& host, QWidget* parent)
    : Dialog(dialogs::DialogResource(res::kEntryDialog), host, parent) {}

bool EntryDialog::Initialize() {
  setWindowTitle(dialogs::ToQString(captionText));
  Dialog::Initialize();
  FocusItem(res::kEntryEdit);
  return false;
}

void EntryDialog::ExchangeValues(dialogs::DataExchange& dx) { dx.Text(res::kEntryEdit, entryText); }

}  // namespace tessel
