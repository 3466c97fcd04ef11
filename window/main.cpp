// tessel2: the window. The registry and the drives are those of the Wine prefix that Wine
// itself would use ($WINEPREFIX, or ~/.wine).
#include "window/TesselMain.h"

int main(int argc, char** argv) { return tessel::RunTesselWindow(argc, argv); }
