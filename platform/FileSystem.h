// File access by Windows path. The generation run, the settings file and every writer go
// through this interface, so that tests and the CLI's dry run can replace the disk.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessel {

enum class PathKind { Missing, File, Directory };

// The outcome of an operation that can fail; `error` says why in words a user can act on
// (the system's reason included).
struct FileStatus {
  bool ok = true;
  std::string error;

  static FileStatus Success() { return {}; }
  static FileStatus Failure(std::string why) { return {false, std::move(why)}; }
  explicit operator bool() const { return ok; }
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // What exists at `windowsPath` (GetFileAttributesA).
  virtual PathKind Kind(std::string_view windowsPath) const = 0;

  // Creates one directory (CreateDirectoryA): fails when it exists or its parent does not.
  virtual FileStatus CreateDirectory(std::string_view windowsPath) = 0;

  // Replaces the file at `windowsPath` with exactly `bytes`: they go to a temporary file
  // in the same folder, which is renamed over the target only when everything was written
  // and flushed. On any failure the old file stays as it was and nothing is left behind.
  virtual FileStatus WriteFile(std::string_view windowsPath, std::string_view bytes) = 0;

  // Makes a new file holding exactly `bytes`, flushed to the disk before it appears under
  // its name; fails, changing nothing, when anything exists at `windowsPath`. For the one
  // copy of a user's content that a replacement is about to take from its place.
  virtual FileStatus CreateNewFile(std::string_view windowsPath, std::string_view bytes) = 0;

  // The whole content of a file, or nullopt when it cannot be read.
  virtual std::optional<std::string> ReadFile(std::string_view windowsPath) const = 0;

  // The working directory in Windows form.
  virtual std::string CurrentDirectory() const = 0;
};

}  // namespace tessel
