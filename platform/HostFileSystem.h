// The real file system, reached through a Wine prefix's drive mapping.
#pragma once

#include "platform/FileSystem.h"
#include "platform/WinPath.h"

namespace tessel {

class HostFileSystem final : public FileSystem {
 public:
  explicit HostFileSystem(DriveMap drives) : drives_(std::move(drives)) {}

  PathKind Kind(std::string_view windowsPath) const override;
  FileStatus CreateDirectory(std::string_view windowsPath) override;
  FileStatus WriteFile(std::string_view windowsPath, std::string_view bytes) override;
  std::optional<std::string> ReadFile(std::string_view windowsPath) const override;
  std::string CurrentDirectory() const override;
  std::string HostWorkingDirectory() const override;
  std::optional<std::string> ReadHostFile(const std::string& hostPath) const override;
  FileStatus WriteHostFile(const std::string& hostPath, std::string_view bytes) override;

  const DriveMap& Drives() const { return drives_; }

 private:
  DriveMap drives_;
};

// Replaces the host file `file` with exactly `bytes`: they go to a new temporary file in
// the same folder, which is renamed over it once written (and flushed to the disk when it
// replaces a file); a symbolic link is followed. On failure the old file stays and the temporary
// file is removed. Errors name the file by `windowsPath` (when given) and its host path.
FileStatus ReplaceHostFile(const std::filesystem::path& file, std::string_view bytes,
                           std::string_view windowsPath = {});

}  // namespace tessel
