// The window's start-up, shared by the tessel2 executable and the benchmark's probe build.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QApplication;

namespace tessel {

// What the command line of tessel2 asks for. The window has no options of its own besides
// -h/--help and -V/--version; Qt's standard options (-platform, -style, ...) are left to
// Qt. Anything else is a usage error (status 2).
struct WindowCommandLine {
  enum class Action { Run, Help, Version, UsageError };
  Action action = Action::Run;
  std::string text;  // what to print (UTF-8, lines ending with LF); empty for Run
  // --user-settings (the desktop entry passes it): Tessel2.ini lives in the user's
  // configuration folder rather than in the working directory a launcher happens to give.
  bool userSettings = false;
};

// The folder of the settings file for --user-settings: $XDG_CONFIG_HOME/tessel2 when that
// is an absolute path, else ~/.config/tessel2, as the XDG base directory rules say.
std::filesystem::path UserSettingsDirectory();
// `arguments` in UTF-8, the program name first.
WindowCommandLine ParseWindowCommandLine(const std::vector<std::string>& arguments);

// Starts the application object on the Wine prefix that Wine itself would use
// ($WINEPREFIX, or ~/.wine) and runs it to its end; returns the process status. The
// command line is read first: help, version and usage errors are printed without a
// window (and without a display).
// `beforeStart`, when given, sees the QApplication before the first dialog is built.
int RunTesselWindow(int argc, char** argv,
                    const std::function<void(QApplication&)>& beforeStart = {});

}  // namespace tessel
