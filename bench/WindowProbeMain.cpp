// tessel2 with the start-up probe of scripts/bench: the same window, built for the
// benchmark only, so that the shipped program carries no measuring code.
#include "bench/WindowShownProbe.h"
#include "window/TesselMain.h"

int main(int argc, char** argv) {
  return tessel::RunTesselWindow(argc, argv, &tessel::bench::WindowShownProbe::InstallIfAsked);
}
