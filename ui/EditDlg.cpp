/*
 * Opens CEditDlg with captionText as its title and focus in the entry edit, and exchanges
 * entryText with that edit, so after OK it holds the typed text.
 */
#include "ui/EditDlg.h"

#include "platform/dialogs/ControlKinds.h"
#include "platform/dialogs/Resources.h"
#include "res/ResourceIds.h"

namespace tessel {

CEditDlg::CEditDlg(dialogs::DialogHost& host, QWidget* parent)
    : Dialog(dialogs::DialogResource(res::kEditDialog), host, parent) {}

bool CEditDlg::OnInitDialog() {
  setWindowTitle(dialogs::ToQString(captionText));
  Dialog::OnInitDialog();
  FocusItem(res::kEntryEdit);
  return false;
}

void CEditDlg::DoDataExchange(dialogs::DataExchange& dx) { dx.Text(res::kEntryEdit, entryText); }

}  // namespace tessel
