/*
 * Gives a record its start choices, tells "Qx530" from other products, and builds the project
 * folder path.
 */
#include "model/ProjectSettings.h"

#include "platform/Codepage.h"

namespace tessel {

void SetStartValues(ProjectSettings& s) {
  s.boardSystem = 0;
  s.useNetLib = 0;
  s.useUsbLib = 0;
  s.projectVc = 1;
  s.projectHew = 1;
  s.createSln = 0;
  s.projectCmake = 0;
  s.saveOnExit = 1;
}

// The whole name must match, ignoring ASCII case.
bool IsQx530Product(const std::string& productName) {
  return EqualsIgnoreAsciiCase(productName, "Qx530");
}

std::string ProjectRoot(const ProjectSettings& s) { return s.outputDir + "\\" + s.projectName; }

}  // namespace tessel
