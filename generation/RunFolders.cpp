/*
 * Creates folders and remembers only the failures that leave a folder missing; Cause later blames
 * a failed write on the first missing folder on its way. MakeFolders makes each level below the
 * project root.
 */
#include "generation/RunFolders.h"

namespace tessel {

void FolderMaker::Make(const std::string& path) {
  if (files_.Kind(path) == PathKind::Directory) return;
  FileStatus made = files_.CreateDirectory(path);
  // A failed create still counts as success when the folder exists afterwards.
  if (!made && files_.Kind(path) != PathKind::Directory) {
    unmade_.push_back({path, std::move(made)});
  }
}

const FileStatus& FolderMaker::Cause(const std::string& folder,
                                     const FileStatus& writeStatus) const {
  for (const Unmade& u : unmade_) {
    // Appending "\\" keeps "C:\\a" from matching "C:\\ab".
    if (folder == u.path || folder.starts_with(u.path + "\\")) return u.status;
  }
  return writeStatus;
}

void MakeFolders(FolderMaker& folders, const RunPlan& plan) {
  for (const std::string& folder : plan.folders) folders.Make(folder);
  const std::size_t below = plan.projectRoot.size() + 1;
  for (const PlannedOutput& out : plan.outputs) {
    // With root "C:\\P" and folder "C:\\P\\a\\b", the search starts at 5, making "C:\\P\\a", then
    // npos makes the whole folder.
    for (std::size_t at = out.folder.find('\\', below);; at = out.folder.find('\\', at + 1)) {
      folders.Make(out.folder.substr(0, at));
      if (at == std::string::npos) break;
    }
  }
}

}  // namespace tessel
