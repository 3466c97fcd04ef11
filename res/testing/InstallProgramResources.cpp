// Linked into the test binaries that build this program's dialogs: the program's resources
// are installed before any test runs, as the window's start-up does.
#include "res/ProgramResources.h"

namespace {

const bool installed = [] {
  tessel::dialogs::InstallResources(tessel::res::ProgramResources());
  return true;
}();

}  // namespace
