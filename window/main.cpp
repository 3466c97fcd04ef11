// tessel2: the window. The registry and the drives are those of the Wine prefix that Wine
// itself would use ($WINEPREFIX, or ~/.wine).
#include "platform/StandardDescriptors.h"
#include "window/TesselMain.h"

int main(int argc, char** argv) {
  // Before anything opens a file: started with 2>&-, the first file opened would be
  // standard error, and Qt's warnings would go into it.
  tessel::OpenClosedStandardDescriptors();
  return tessel::RunTesselWindow(argc, argv);
}
