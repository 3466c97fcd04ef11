/*
 * Keeps the services and dialog host it is given, and on Run shows the main dialog modally until
 * it ends.
 */
#include "window/Application.h"

#include "window/MainDialog.h"

namespace tessel {

Application::Application(const Services& services, dialogs::DialogHost& host)
    : services_(services), host_(host) {}

Application::~Application() = default;

void Application::Run() {
  MainDialog dialog(services_, host_);
  dialog.DoModal();
}

}  // namespace tessel
