#include "window/TesselApp.h"

#include "window/TesselDlg.h"

namespace tessel {

CTesselApp::CTesselApp(const Services& services, dialogs::DialogHost& host)
    : services_(services), host_(host) {}

CTesselApp::~CTesselApp() = default;

int CTesselApp::InitInstance() {
  // Qt's widgets need no class registration before use, so the common controls need no
  // initialisation here.
  CTesselDlg dialog(services_, host_);
  mainDialog = &dialog;
  dialog.DoModal();
  mainDialog = nullptr;
  return 0;
}

}  // namespace tessel
