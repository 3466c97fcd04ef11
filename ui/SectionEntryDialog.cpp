/*
 * Opens SectionEntryDialog with captionText as its title and focus in the address edit. It
 * exchanges addressText and sectionText with their two edits, checking neither.
 */
#include "ui/SectionEntryDialog.h"

#include "dialogs/ControlKinds.h"
#include "dialogs/Resources.h"
#include "res/ResourceIds.h"

namespace tessel {

SectionEntryDialog::SectionEntryDialog(dialogs::DialogHost& host, QWidget* parent)
    : Dialog(dialogs::DialogResource(res::kSectionEntryDialog), host, parent) {}

bool SectionEntryDialog::Initialize() {
  setWindowTitle(dialogs::ToQString(captionText));
  Dialog::Initialize();
  FocusItem(res::kAddressEdit);
  return false;
}

void SectionEntryDialog::ExchangeValues(dialogs::DataExchange& dx) {
  dx.Text(res::kAddressEdit, addressText);
  dx.Text(res::kSectionEdit, sectionText);
}

}  // namespace tessel
