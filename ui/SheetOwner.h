// What the settings sheet's pages need from the main dialog that holds the sheet: the
// settings record, and the list editors through which the library page applies each
// click at once.
#pragma once

#include "model/ProjectSettings.h"

namespace tessel {

class SheetOwner {
 public:
  // The settings record of the program run.
  virtual const ProjectSettings& Record() const = 0;
  // Store the library page's choices and rewrite the record's lists (LibraryLists.h).
  virtual void SetBoardSystem(int boardSystem) = 0;
  virtual void SetOnboardLibraries(int useNetLib, int useUsbLib) = 0;

 protected:
  ~SheetOwner() = default;
};

}  // namespace tessel
