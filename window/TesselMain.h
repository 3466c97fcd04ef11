// The window's start-up, shared by the tessel2 executable and the benchmark's probe build.
#pragma once

#include <functional>

class QApplication;

namespace tessel {

// Starts the application object on the Wine prefix that Wine itself would use
// ($WINEPREFIX, or ~/.wine) and runs it to its end; returns the process status.
// `beforeStart`, when given, sees the QApplication before the first dialog is built.
int RunTesselWindow(int argc, char** argv,
                    const std::function<void(QApplication&)>& beforeStart = {});

}  // namespace tessel
