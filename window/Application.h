// The application object: runs the main dialog modally and ends the program with it.
#pragma once

#include "dialogs/DialogHost.h"
#include "platform/Services.h"

namespace tessel {

class Application {
 public:
  Application(const Services& services, dialogs::DialogHost& host);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Constructs the main dialog and runs it modally until it ends; the program ends with
  // it. There is no event loop after the dialog.
  void Run();

 private:
  const Services& services_;
  dialogs::DialogHost& host_;
};

}  // namespace tessel
