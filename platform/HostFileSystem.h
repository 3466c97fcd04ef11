// The real file system, reached through a Wine prefix's drive mapping.
#pragma once

#include "platform/FileSystem.h"
#include "platform/WinPath.h"

namespace tessel {

class HostFileSystem final : public FileSystem {
 public:
  explicit HostFileSystem(DriveMap drives) : drives_(std::move(drives)) {}

  NameKind KindOfName(std::string_view windowsPath) const override;
  PathKind Kind(std::string_view windowsPath) const override;
  FileStatus CreateDirectory(std::string_view windowsPath) override;
  FileStatus WriteFile(std::string_view windowsPath, std::string_view bytes) override;
  FileStatus CreateNewFile(std::string_view windowsPath, std::string_view bytes) override;
  // Only a regular file (or a link to one) is read: a fifo or a device is not a file.
  std::optional<std::string> ReadFile(std::string_view windowsPath) const override;
  std::optional<std::string> ReadSmallFile(std::string_view windowsPath,
                                           std::size_t limit) const override;
  // flock on a descriptor of the folder: nothing is made on the disk, and the lock goes
  // with the process, however it ends.
  LockAttempt TryLockDirectory(std::string_view windowsPath) override;
  std::string CurrentDirectory() const override;
  std::optional<std::string> HostPath(std::string_view windowsPath) const override;
  // The working directory, or the folder given to SetSettingsDirectory: the settings file
  // is the only thing read from it.
  std::string HostWorkingDirectory() const override;
  // Keeps the settings file in `hostFolder` (an absolute host path) instead of the
  // working directory (the window's --user-settings).
  void SetSettingsDirectory(std::string hostFolder) { settingsDirectory_ = std::move(hostFolder); }
  std::optional<std::string> ReadHostFile(const std::string& hostPath, std::size_t limit,
                                          bool* missing) const override;
  FileStatus WriteHostFile(const std::string& hostPath, std::string_view bytes) override;

  const DriveMap& Drives() const { return drives_; }

 private:
  std::string settingsDirectory_;
  DriveMap drives_;
};

// Replaces the host file `file` with exactly `bytes`: they go to a new temporary file in
// the same folder, which is renamed over it once written (and flushed to the disk when it
// replaces a file); a symbolic link is followed. The new file keeps the old one's mode,
// and its owner and group where the system permits. A file without its owner's write bit
// is read-only and not replaced. On failure the old file stays and the temporary file is
// removed; a stop by a signal removes it too (InstallTemporaryFileCleanup), and the
// temporary files that killed runs left in the folder are removed first. Errors name the
// file by `windowsPath` (when given) and its host path.
FileStatus ReplaceHostFile(const std::filesystem::path& file, std::string_view bytes,
                           std::string_view windowsPath = {});

// The bytes of the host file `file` when it is a regular file (or a link to one) of at
// most `limit` bytes; nullopt otherwise, or when it cannot be read. A fifo or a device is
// never opened for long: neither can make the program wait or fill its memory.
std::optional<std::string> ReadRegularHostFile(const std::filesystem::path& file,
                                               std::size_t limit);

}  // namespace tessel
