#include "window/TesselApp.h"

#include "window/TesselDlg.h"

namespace tessel {
namespace {
CTesselApp* current = nullptr;
}  // namespace

CTesselApp::CTesselApp(const Services& services, dialogs::DialogHost& host)
    : services_(services), host_(host) {
  current = this;
}

CTesselApp::~CTesselApp() {
  if (current == this) current = nullptr;
}

CTesselApp* CTesselApp::Current() { return current; }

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
