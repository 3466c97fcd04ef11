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

  const DriveMap& Drives() const { return drives_; }

 private:
  DriveMap drives_;
};

}  // namespace tessel
