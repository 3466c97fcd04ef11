#include "window/TesselMain.h"

#include <QApplication>
#include <csignal>

#include "platform/HostFileSystem.h"
#include "platform/Uuid.h"
#include "platform/WinPath.h"
#include "platform/WineRegistry.h"
#include "platform/dialogs/ControlKinds.h"
#include "platform/dialogs/QtDialogHost.h"
#include "platform/dialogs/Resources.h"
#include "res/ProgramResources.h"
#include "res/ResourceIds.h"
#include "window/Language.h"
#include "window/TesselApp.h"

namespace tessel {

int RunTesselWindow(int argc, char** argv, const std::function<void(QApplication&)>& beforeStart) {
  // Past a file size limit (ulimit -f) a write must fail like any other, so that the file
  // being replaced stays and the temporary one is removed; the signal would end the
  // program half-way instead.
  std::signal(SIGXFSZ, SIG_IGN);
  PrepareJapaneseMessages();
  QApplication application(argc, argv);
  InstallJapaneseTranslations(application);
  dialogs::InstallResources(res::ProgramResources());
  const std::string title = dialogs::LoadStringResource(res::kAppTitle);
  QApplication::setApplicationName(dialogs::ToQString(title));
  QApplication::setApplicationVersion(QStringLiteral(TESSEL_VERSION));
  QApplication::setDesktopFileName(QStringLiteral("tessel2"));
  QApplication::setWindowIcon(dialogs::LoadIconResource(res::kProgramIcon));
  if (beforeStart) beforeStart(application);

  const std::filesystem::path prefix = DefaultWinePrefix();
  // Read anew whenever system.reg changes, so that a HEW installed while the window is
  // open reaches the next workspace file.
  const WineRegistryFile registry(prefix / "system.reg");
  HostFileSystem files{DriveMap(prefix)};
  RandomUuidSource uuids;
  const Services services{registry, files, uuids};
  dialogs::QtDialogHost host(files.Drives(), title);

  CTesselApp app(services, host);
  return app.InitInstance();
}

}  // namespace tessel
