// File access by Windows path. The generation run, the settings file and every writer go
// through this interface, so that tests and the CLI's dry run can replace the disk.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileStatus.h"

namespace tessel {

enum class PathKind { Missing, File, Directory };

// What a name itself is, a link not followed: nothing at all, a regular file, or anything
// else (a link, a dangling one included, a folder, a fifo, a device).
enum class NameKind { Missing, RegularFile, Other };

// A lock that TryLockDirectory took, held until the object is destroyed.
class DirectoryLock {
 public:
  virtual ~DirectoryLock() = default;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // What exists at `windowsPath` (GetFileAttributesA).
  virtual PathKind Kind(std::string_view windowsPath) const = 0;

  // What the name `windowsPath` itself is, links not followed. For the files the program
  // keeps for itself (FILE.new, FILE.orig, the record), which are never written through a
  // link, and whose names are taken by a dangling link too.
  virtual NameKind KindOfName(std::string_view windowsPath) const {
    switch (Kind(windowsPath)) {
      case PathKind::Missing:
        return NameKind::Missing;
      case PathKind::File:
        return NameKind::RegularFile;
      case PathKind::Directory:
        break;
    }
    return NameKind::Other;
  }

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

  // The content of a file of at most `limit` bytes; nullopt when it is larger or cannot
  // be read. For a file that only a mistake makes large (the settings file): the disk's
  // version never reads more than the limit, nor anything but a regular file.
  virtual std::optional<std::string> ReadSmallFile(std::string_view windowsPath,
                                                   std::size_t limit) const {
    std::optional<std::string> bytes = ReadFile(windowsPath);
    if (bytes && bytes->size() > limit) return std::nullopt;
    return bytes;
  }

  // What TryLockDirectory found: the lock, now held; or `busy`, another program holds it;
  // or neither, the folder cannot be locked (or this file system has no locks).
  struct LockAttempt {
    std::unique_ptr<DirectoryLock> lock;
    bool busy = false;
  };
  // Takes the lock of the folder `windowsPath` when no other program holds it, without
  // waiting: the caller says that it waits and tries again on its own timer.
  virtual LockAttempt TryLockDirectory(std::string_view /*windowsPath*/) { return {}; }

  // The working directory in Windows form.
  virtual std::string CurrentDirectory() const = 0;

  // The host path of `windowsPath` as the drives map it, for the files that must name
  // host paths (an editor's compilation database); nullopt when no drive holds it or
  // this file system has no host.
  virtual std::optional<std::string> HostPath(std::string_view /*windowsPath*/) const {
    return std::nullopt;
  }

  // The settings file lies in the host working directory whatever the drives map (a
  // prefix without Z: included), so it is reached by host path, through these three.
  // The working directory as an absolute host path; empty when it is not known.
  virtual std::string HostWorkingDirectory() const = 0;
  // The whole content of the host file `hostPath` when it is a regular file of at most
  // `limit` bytes; nullopt otherwise (a fifo or device is never waited on). `missing`,
  // when given, tells whether nothing at all is there.
  virtual std::optional<std::string> ReadHostFile(const std::string& hostPath, std::size_t limit,
                                                  bool* missing) const = 0;
  // Replaces the host file `hostPath` with exactly `bytes`, in one step as WriteFile does.
  virtual FileStatus WriteHostFile(const std::string& hostPath, std::string_view bytes) = 0;
};

}  // namespace tessel
