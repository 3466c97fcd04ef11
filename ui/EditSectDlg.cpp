/*
 * Opens CEditSectDlg with captionText as its title and focus in the address edit. It exchanges
 * addressText and sectionText with their two edits, checking neither.
 */
#include "ui/EditSectDlg.h"

#include "platform/dialogs/ControlKinds.h"
#include "platform/dialogs/Resources.h"
#include "res/ResourceIds.h"

namespace tessel {

CEditSectDlg::CEditSectDlg(dialogs::DialogHost& host, QWidget* parent)
    : Dialog(dialogs::DialogResource(res::kEditSectDialog), host, parent) {}

bool CEditSectDlg::OnInitDialog() {
  setWindowTitle(dialogs::ToQString(captionText));
  Dialog::OnInitDialog();
  FocusItem(res::kAddressEdit);
  return false;
}

void CEditSectDlg::DoDataExchange(dialogs::DataExchange& dx) {
  dx.Text(res::kAddressEdit, addressText);
  dx.Text(res::kSectionEdit, sectionText);
}

}  // namespace tessel
