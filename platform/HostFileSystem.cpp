#include "platform/HostFileSystem.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/TemporaryFiles.h"

namespace tessel {
namespace fs = std::filesystem;

namespace {

FileStatus Unmapped(FileOperation operation, std::string_view windowsPath) {
  return FileStatus::Refused(operation, std::string(windowsPath), FileFault::DriveNotMapped);
}

FileStatus RefusedName(FileOperation operation, std::string_view windowsPath) {
  return FileStatus::Refused(operation, std::string(windowsPath), FileFault::NameRefused);
}

// Writes all of `bytes`, going on after short writes and interruptions. Returns 0 or the
// errno of the failure.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// Creates a new temporary file beside `target` and registers it for removal on a signal:
// with `mode` 0666 it is readable and writable as any new file (0666 less the umask); a
// file that replaces another starts as 0600 and gets the old file's mode once written, so
// that a private file's new text is never readable by others. Returns the descriptor, or
// -1 with errno set.
int CreateTemporary(const fs::path& target, mode_t mode, fs::path& temporary,
                    TemporaryFileRegistration& registration) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary =
        target.parent_path() / TemporaryFileName(target.filename().string(), ::getpid(), counter++);
    registration.Register(temporary);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Gives the new file `fd` the owner, group and mode of the file it replaces. The owner
// and group are kept where the system permits (root, or a group of the user); the mode
// always, after them, as a change of owner may clear the set-ID bits. Returns 0 or the
// errno of the failure.
int TakeOverOwnerAndMode(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0)
    (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  return ::fchmod(fd, old.st_mode & 07777) == 0 ? 0 : errno;
}

// Reads what `fd` holds, at most `limit` bytes; nullopt on a read error or when there
// is more. The size the file states is not trusted: files of /proc state 0.
std::optional<std::string> ReadAllBounded(int fd, std::size_t limit) {
  std::string content;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return content;
    if (static_cast<std::size_t>(n) > limit - content.size()) return std::nullopt;
    content.append(buffer, static_cast<std::size_t>(n));
  }
}

// The folder lock of TryLockDirectory: an open descriptor of the folder with flock on it,
// released when the descriptor is closed.
class HostDirectoryLock final : public DirectoryLock {
 public:
  explicit HostDirectoryLock(int fd) : fd_(fd) {}
  ~HostDirectoryLock() override { ::close(fd_); }
  HostDirectoryLock(const HostDirectoryLock&) = delete;
  HostDirectoryLock& operator=(const HostDirectoryLock&) = delete;

 private:
  int fd_;
};

}  // namespace

PathKind HostFileSystem::Kind(std::string_view windowsPath) const {
  const auto host = drives_.ToHost(windowsPath);
  struct stat info;
  if (!host || ::stat(host->c_str(), &info) != 0) return PathKind::Missing;
  return S_ISDIR(info.st_mode) ? PathKind::Directory : PathKind::File;
}

NameKind HostFileSystem::KindOfName(std::string_view windowsPath) const {
  const auto host = drives_.ToHost(windowsPath);
  struct stat info;
  if (!host || ::lstat(host->c_str(), &info) != 0) return NameKind::Missing;
  return S_ISREG(info.st_mode) ? NameKind::RegularFile : NameKind::Other;
}

FileStatus HostFileSystem::CreateDirectory(std::string_view windowsPath) {
  constexpr FileOperation kCreate = FileOperation::CreateFolder;
  if (WindowsRefusesName(windowsPath)) return RefusedName(kCreate, windowsPath);
  const auto host = drives_.ToHost(windowsPath);
  if (!host) return Unmapped(kCreate, windowsPath);
  if (::mkdir(host->c_str(), 0777) != 0) {
    return FileStatus::SystemError(kCreate, std::string(windowsPath), host->string(), errno);
  }
  return FileStatus::Success();
}

FileStatus HostFileSystem::WriteFile(std::string_view windowsPath, std::string_view bytes) {
  if (WindowsRefusesName(windowsPath)) return RefusedName(FileOperation::Write, windowsPath);
  const auto mapped = drives_.ToHost(windowsPath);
  if (!mapped) return Unmapped(FileOperation::Write, windowsPath);
  return ReplaceHostFile(*mapped, bytes, windowsPath);
}

FileStatus ReplaceHostFile(const fs::path& file, std::string_view bytes,
                           std::string_view windowsPath) {
  fs::path target = file;
  // Writing through a symbolic link replaces the file it points at, not the link.
  std::error_code ec;
  struct stat status;
  const bool found = ::lstat(file.c_str(), &status) == 0;
  if (found && S_ISLNK(status.st_mode) && fs::is_regular_file(target, ec)) {
    target = fs::canonical(target, ec);
    if (ec) target = file;
  }
  auto fail = [&](FileStep step, int error) {
    return FileStatus::SystemError(FileOperation::Write, std::string(windowsPath), target.string(),
                                   error, step);
  };
  // A folder cannot be replaced by a file (rename would replace a link to one).
  if (found && (S_ISLNK(status.st_mode) ? fs::is_directory(target, ec) : S_ISDIR(status.st_mode))) {
    return fail(FileStep::None, EISDIR);
  }
  // The file replaced: the link's target when `file` is a link to a regular file.
  struct stat old;
  const bool replacing = found && ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  // Windows refuses to open a read-only file for writing; without its owner's write bit a
  // file here is read-only, whoever runs the program.
  if (replacing && (old.st_mode & S_IWUSR) == 0) {
    return FileStatus::Refused(FileOperation::Write, std::string(windowsPath), FileFault::ReadOnly,
                               target.string());
  }
  RemoveStaleTemporaryFiles(target.parent_path());

  fs::path temporary;
  TemporaryFileRegistration registration;
  const int fd = CreateTemporary(target, replacing ? 0600 : 0666, temporary, registration);
  if (fd < 0) return fail(FileStep::CreateTemporary, errno);
  int error = WriteAll(fd, bytes);
  FileStep step = FileStep::Write;
  if (error == 0 && replacing) {
    error = TakeOverOwnerAndMode(fd, old);
    step = FileStep::SetMode;
  }
  // The new bytes reach the disk before they replace an old file, so that a power cut
  // leaves the old file or the new one. A new file risks nothing of the user's, and the
  // wait would be most of a generation run's time (a few milliseconds per file).
  if (error == 0 && replacing && ::fsync(fd) != 0) {
    error = errno;
    step = FileStep::Flush;
  }
  if (::close(fd) != 0 && error == 0) {
    error = errno;
    step = FileStep::Close;
  }
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) {
    error = errno;
    step = FileStep::Rename;
  }
  if (error != 0) {
    ::unlink(temporary.c_str());
    return fail(step, error);
  }
  return FileStatus::Success();
}

FileStatus HostFileSystem::CreateNewFile(std::string_view windowsPath, std::string_view bytes) {
  if (WindowsRefusesName(windowsPath)) return RefusedName(FileOperation::Write, windowsPath);
  const auto target = drives_.ToHost(windowsPath);
  if (!target) return Unmapped(FileOperation::Write, windowsPath);
  auto fail = [&](FileStep step, int error) {
    return FileStatus::SystemError(FileOperation::Write, std::string(windowsPath), target->string(),
                                   error, step);
  };
  RemoveStaleTemporaryFiles(target->parent_path());
  fs::path temporary;
  TemporaryFileRegistration registration;
  const int fd = CreateTemporary(*target, 0666, temporary, registration);
  if (fd < 0) return fail(FileStep::CreateTemporary, errno);
  // Flushed before it gets its name: the file it copies is replaced right after, and a
  // power cut must not leave the only copy empty.
  int error = WriteAll(fd, bytes);
  FileStep step = FileStep::Write;
  if (error == 0 && ::fsync(fd) != 0) {
    error = errno;
    step = FileStep::Flush;
  }
  if (::close(fd) != 0 && error == 0) {
    error = errno;
    step = FileStep::Close;
  }
  if (error == 0) {
    // A second name for the finished file appears only where nothing is, in one step.
    step = FileStep::Link;
    if (::link(temporary.c_str(), target->c_str()) != 0) {
      error = errno;
      // File systems without hard links: the same check, then the rename.
      if (error == EPERM || error == EOPNOTSUPP || error == ENOSYS) {
        struct stat existing;
        error = ::lstat(target->c_str(), &existing) == 0            ? EEXIST
                : ::rename(temporary.c_str(), target->c_str()) != 0 ? errno
                                                                    : 0;
        step = FileStep::Rename;
      }
    }
  }
  ::unlink(temporary.c_str());
  return error == 0 ? FileStatus::Success() : fail(step, error);
}

std::optional<std::string> ReadRegularHostFile(const fs::path& file, std::size_t limit) {
  // Without O_NONBLOCK the open of a fifo waits for a writer.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info;
  std::optional<std::string> content;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
      static_cast<std::uintmax_t>(info.st_size) <= limit) {
    content = ReadAllBounded(fd, limit);
  }
  ::close(fd);
  return content;
}

std::optional<std::string> HostFileSystem::ReadFile(std::string_view windowsPath) const {
  return ReadSmallFile(windowsPath, SIZE_MAX);
}

std::optional<std::string> HostFileSystem::ReadHostFile(const std::string& hostPath,
                                                        std::size_t limit, bool* missing) const {
  std::optional<std::string> content = ReadRegularHostFile(hostPath, limit);
  if (missing) {
    struct stat info;
    *missing = !content && ::lstat(hostPath.c_str(), &info) != 0 && errno == ENOENT;
  }
  return content;
}

std::optional<std::string> HostFileSystem::ReadSmallFile(std::string_view windowsPath,
                                                         std::size_t limit) const {
  const auto host = drives_.ToHost(windowsPath);
  if (!host) return std::nullopt;
  return ReadRegularHostFile(*host, limit);
}

FileSystem::LockAttempt HostFileSystem::TryLockDirectory(std::string_view windowsPath) {
  const auto host = drives_.ToHost(windowsPath);
  if (!host) return {};
  const int fd = ::open(host->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {};
  int locked;
  while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (locked != 0) {
    const bool busy = errno == EWOULDBLOCK;
    ::close(fd);
    return {nullptr, busy};
  }
  return {std::make_unique<HostDirectoryLock>(fd), false};
}

std::string HostFileSystem::CurrentDirectory() const { return drives_.CurrentDirectory(); }

std::optional<std::string> HostFileSystem::HostPath(std::string_view windowsPath) const {
  const std::optional<fs::path> host = drives_.ToHost(windowsPath);
  if (!host) return std::nullopt;
  return host->string();
}

std::string HostFileSystem::HostWorkingDirectory() const {
  if (!settingsDirectory_.empty()) return settingsDirectory_;
  std::error_code ec;
  const fs::path cwd = fs::current_path(ec);
  return ec ? std::string() : cwd.string();
}

FileStatus HostFileSystem::WriteHostFile(const std::string& hostPath, std::string_view bytes) {
  return ReplaceHostFile(hostPath, bytes);
}

}  // namespace tessel
