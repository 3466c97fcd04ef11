// The folders step of a run: the plan's folders made for real, their failures kept for
// the file that needed them.
#pragma once

#include <string>
#include <vector>

#include "generation/RunPlan.h"
#include "platform/FileSystem.h"

namespace tessel {

// The plain folder creations of a run. Their failures are not reported when they happen
// (a folder that exists already is what the run wants); a file that then cannot be
// written reports the failure, with the reason why the folder it needed is not there.
class FolderMaker {
 public:
  explicit FolderMaker(FileSystem& files) : files_(files) {}

  void Make(const std::string& path);

  // Why writing into `folder` failed: the status of the first folder on its way that
  // could not be made, or else `writeStatus`.
  const FileStatus& Cause(const std::string& folder, const FileStatus& writeStatus) const;

 private:
  struct Unmade {
    std::string path;
    FileStatus status;
  };
  FileSystem& files_;
  std::vector<Unmade> unmade_;
};

// Makes the plan's folders, then every level from the project root to each file's folder
// (so that a level the layout could not make names its reason for the file in it).
void MakeFolders(FolderMaker& folders, const RunPlan& plan);

}  // namespace tessel
