// The application object: runs the main dialog modally and ends the program with it.
#pragma once

#include "platform/Services.h"
#include "platform/dialogs/DialogHost.h"

namespace tessel {

class CTesselDlg;

class CTesselApp {
 public:
  CTesselApp(const Services& services, dialogs::DialogHost& host);
  ~CTesselApp();
  CTesselApp(const CTesselApp&) = delete;
  CTesselApp& operator=(const CTesselApp&) = delete;

  // Constructs the main dialog, runs it modally and returns the program's exit status
  // once it has ended. There is no event loop after the dialog.
  int InitInstance();

  // The running main dialog: set before it is shown, valid while it runs. The other
  // dialogs reach the settings record and the main dialog's operations through it.
  CTesselDlg* mainDialog = nullptr;

 private:
  const Services& services_;
  dialogs::DialogHost& host_;
};

}  // namespace tessel
