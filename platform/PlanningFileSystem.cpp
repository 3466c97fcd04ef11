/*
 * Records planned changes instead of making them. Planned directories and files are kept under
 * folded Windows paths, and every query looks at them before asking the file system below. Each
 * change first runs the checks the system would make, then updates the planned state, then logs a
 * step through Record. So a later call sees the effect of earlier ones: a directory planned with
 * CreateDirectory counts as a parent for WriteFile. Host files are kept by their host path as
 * given, without folding.
 */
#include "platform/PlanningFileSystem.h"

#include <cerrno>

#include "platform/WinPath.h"
#include "platform/WineCase.h"

namespace tessel {
namespace {

// Windows paths name the same thing whatever the case of their letters (as Wine compares
// them) and with or without a closing backslash.
std::string Trimmed(std::string_view path) {
  while (path.size() > 1 && path.back() == '\\') path.remove_suffix(1);
  // At least one character stays, so "\" remains a root. For example, "C:\a\\" becomes "C:\a", and
  // "C:\" becomes "C:".
  return std::string(path);
}

// This is the key for directories_ and files_, so "C:\A\" and "c:\a" name one planned entry.
std::string Folded(std::string_view path) { return WineFoldCase(Trimmed(path)); }

// The folder that holds `path`, in a form Kind() understands: "C:\" for "C:\a"; empty for
// a single relative name, which lies in the working directory.
std::string ParentOf(std::string_view path) {
  const std::string trimmed = Trimmed(path);
  const auto at = trimmed.rfind('\\');
  if (at == std::string::npos) return {};
  // Traces: "C:\a\b" gives "C:\a", "C:\a" gives "C:\", and "\a" gives "\".
  if (at == 2 && trimmed[1] == ':') return trimmed.substr(0, 3);
  if (at == 0) return "\\";
  return trimmed.substr(0, at);
}

}  // namespace

// Planned entries shadow the file system below. The shown code only ever adds them, so a planned
// path never reads as Missing again.
PathKind PlanningFileSystem::Kind(std::string_view windowsPath) const {
  const std::string key = Folded(windowsPath);
  if (directories_.count(key)) return PathKind::Directory;
  if (files_.count(key)) return PathKind::File;
  return below_.Kind(windowsPath);
}

NameKind PlanningFileSystem::KindOfName(std::string_view windowsPath) const {
  const std::string key = Folded(windowsPath);
  // A planned directory answers as Other.
  if (directories_.count(key)) return NameKind::Other;
  if (files_.count(key)) return NameKind::RegularFile;
  return below_.KindOfName(windowsPath);
}

FileStatus PlanningFileSystem::CreateDirectory(std::string_view windowsPath) {
  constexpr FileOperation kCreate = FileOperation::CreateFolder;
  if (WindowsRefusesName(windowsPath)) {
    return FileStatus::Refused(kCreate, Trimmed(windowsPath), FileFault::NameRefused);
  }
  // As the system answers: EEXIST for anything in the way, ENOENT without the parent.
  if (Kind(windowsPath) != PathKind::Missing) {
    // Any kind of entry in the way gives EEXIST, a file as much as a directory.
    return FileStatus::SystemError(kCreate, Trimmed(windowsPath), {}, EEXIST);
  }
  const std::string parent = ParentOf(windowsPath);
  // Kind also sees planned directories, so mkdir "C:\a" then mkdir "C:\a\b" both succeed. An empty
  // parent is the working directory and is not checked.
  if (!parent.empty() && Kind(parent) != PathKind::Directory) {
    return FileStatus::SystemError(kCreate, Trimmed(windowsPath), {}, ENOENT);
  }
  directories_.insert(Folded(windowsPath));
  Record("mkdir " + Trimmed(windowsPath));
  return FileStatus::Success();
}

FileStatus PlanningFileSystem::WriteFile(std::string_view windowsPath, std::string_view bytes) {
  constexpr FileOperation kWrite = FileOperation::Write;
  if (WindowsRefusesName(windowsPath)) {
    return FileStatus::Refused(kWrite, Trimmed(windowsPath), FileFault::NameRefused);
  }
  // Taken before files_ changes, so the step can tell "write" from "overwrite".
  const PathKind kind = Kind(windowsPath);
  if (kind == PathKind::Directory) {
    return FileStatus::SystemError(kWrite, Trimmed(windowsPath), {}, EISDIR);
  }
  const std::string parent = ParentOf(windowsPath);
  if (!parent.empty() && Kind(parent) != PathKind::Directory) {
    return FileStatus::SystemError(kWrite, Trimmed(windowsPath), {}, ENOENT);
  }
  files_[Folded(windowsPath)] = std::string(bytes);
  Record((kind == PathKind::File ? "overwrite " : "write ") + Trimmed(windowsPath));
  return FileStatus::Success();
}

FileStatus PlanningFileSystem::CreateNewFile(std::string_view windowsPath, std::string_view bytes) {
  // This check runs before WriteFile's name check, so an existing path gives EEXIST even for a
  // refused name.
  if (Kind(windowsPath) != PathKind::Missing) {
    return FileStatus::SystemError(FileOperation::Write, Trimmed(windowsPath), {}, EEXIST);
  }
  return WriteFile(windowsPath, bytes);
}

std::optional<std::string> PlanningFileSystem::ReadFile(std::string_view windowsPath) const {
  const auto it = files_.find(Folded(windowsPath));
  if (it != files_.end()) return it->second;
  return below_.ReadFile(windowsPath);
}

std::optional<std::string> PlanningFileSystem::ReadHostFile(const std::string& hostPath,
                                                            std::size_t limit,
                                                            bool* missing) const {
  const auto it = hostFiles_.find(hostPath);
  // For a host file that is not planned, the file system below answers everything, including
  // `missing`.
  if (it == hostFiles_.end()) return below_.ReadHostFile(hostPath, limit, missing);
  if (missing) *missing = false;
  if (it->second.size() > limit) return std::nullopt;
  return it->second;
}

FileStatus PlanningFileSystem::WriteHostFile(const std::string& hostPath, std::string_view bytes) {
  bool missing = true;
  // A limit of 0 only asks whether a file is there. The bytes are dropped and just `missing`
  // decides the step's word.
  ReadHostFile(hostPath, 0, &missing);
  hostFiles_[hostPath] = std::string(bytes);
  Record((missing ? "write " : "overwrite ") + hostPath);
  return FileStatus::Success();
}

std::optional<std::string> PlanningFileSystem::ReadSmallFile(std::string_view windowsPath,
                                                             std::size_t limit) const {
  const auto it = files_.find(Folded(windowsPath));
  if (it == files_.end()) return below_.ReadSmallFile(windowsPath, limit);
  if (it->second.size() > limit) return std::nullopt;
  return it->second;
}

void PlanningFileSystem::Record(std::string step) {
  steps_.push_back(std::move(step));
  // The listener gets the step already stored in steps_, after the state change it describes.
  if (listener_) listener_(steps_.back());
}

}  // namespace tessel
