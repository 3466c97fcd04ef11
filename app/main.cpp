// tessel2: the window. The registry and the drives are those of the Wine prefix that Wine
// itself would use ($WINEPREFIX, or ~/.wine).
#include <QApplication>
#include <csignal>

#include "app/TesselApp.h"
#include "bench/WindowShownProbe.h"
#include "platform/HostFileSystem.h"
#include "platform/Uuid.h"
#include "platform/WinPath.h"
#include "platform/WineRegistry.h"
#include "platform/dialogs/ControlKinds.h"
#include "platform/dialogs/QtDialogHost.h"
#include "platform/dialogs/Resources.h"
#include "res/ResourceIds.h"

int main(int argc, char** argv) {
  // Past a file size limit (ulimit -f) a write must fail like any other, so that the file
  // being replaced stays and the temporary one is removed; the signal would end the
  // program half-way instead.
  std::signal(SIGXFSZ, SIG_IGN);
  QApplication application(argc, argv);
  const std::string title = tessel::dialogs::LoadStringResource(tessel::res::kAppTitle);
  QApplication::setApplicationName(tessel::dialogs::ToQString(title));
  QApplication::setApplicationVersion(QStringLiteral(TESSEL_VERSION));
  QApplication::setDesktopFileName(QStringLiteral("tessel2"));
  QApplication::setWindowIcon(tessel::dialogs::LoadIconResource(tessel::res::kProgramIcon));
  tessel::bench::WindowShownProbe::InstallIfAsked(application);  // TESSEL2_BENCH_SHOWN

  const std::filesystem::path prefix = tessel::DefaultWinePrefix();
  // Read anew whenever system.reg changes, so that a HEW installed while the window is
  // open reaches the next workspace file.
  const tessel::WineRegistryFile registry(prefix / "system.reg");
  tessel::HostFileSystem files{tessel::DriveMap(prefix)};
  tessel::RandomUuidSource uuids;
  const tessel::Services services{registry, files, uuids};
  tessel::dialogs::QtDialogHost host(files.Drives(), title);

  tessel::CTesselApp app(services, host);
  return app.InitInstance();
}
