#include "platform/HostFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace tessel {
namespace fs = std::filesystem;

namespace {

std::string Describe(std::string_view windowsPath, const fs::path& host) {
  return std::string(windowsPath) + " (" + host.string() + ")";
}

std::string Reason(int error) { return std::strerror(error); }

FileStatus Unmapped(std::string_view what, std::string_view windowsPath) {
  return FileStatus::Failure(std::string(what) + " " + std::string(windowsPath) +
                             ": the drive is not mapped in the Wine prefix");
}

FileStatus RefusedName(std::string_view what, std::string_view windowsPath) {
  return FileStatus::Failure(std::string(what) + " " + std::string(windowsPath) +
                             ": Windows allows no control character and none of "
                             "< > : \" | ? * in a name");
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

// Creates a new temporary file beside `target`, readable and writable as any new file
// (0666 less the umask). Returns the descriptor, or -1 with errno set.
int CreateTemporary(const fs::path& target, fs::path& temporary) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = target.parent_path() /
                ("." + target.filename().string() + ".tessel-" + std::to_string(::getpid()) + "-" +
                 std::to_string(counter++) + ".tmp");
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

PathKind HostFileSystem::Kind(std::string_view windowsPath) const {
  const auto host = drives_.ToHost(windowsPath);
  struct stat info;
  if (!host || ::stat(host->c_str(), &info) != 0) return PathKind::Missing;
  return S_ISDIR(info.st_mode) ? PathKind::Directory : PathKind::File;
}

FileStatus HostFileSystem::CreateDirectory(std::string_view windowsPath) {
  if (WindowsRefusesName(windowsPath)) return RefusedName("cannot create folder", windowsPath);
  const auto host = drives_.ToHost(windowsPath);
  if (!host) return Unmapped("cannot create folder", windowsPath);
  if (::mkdir(host->c_str(), 0777) != 0) {
    return FileStatus::Failure("cannot create folder " + Describe(windowsPath, *host) + ": " +
                               Reason(errno));
  }
  return FileStatus::Success();
}

FileStatus HostFileSystem::WriteFile(std::string_view windowsPath, std::string_view bytes) {
  if (WindowsRefusesName(windowsPath)) return RefusedName("cannot write", windowsPath);
  const auto mapped = drives_.ToHost(windowsPath);
  if (!mapped) return Unmapped("cannot write", windowsPath);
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
  auto fail = [&](const char* step, int error) {
    const std::string name = windowsPath.empty() ? target.string() : Describe(windowsPath, target);
    return FileStatus::Failure("cannot write " + name + " (" + step + "): " + Reason(error));
  };
  // A folder cannot be replaced by a file (rename would replace a link to one).
  if (found && (S_ISLNK(status.st_mode) ? fs::is_directory(target, ec) : S_ISDIR(status.st_mode))) {
    return fail("open", EISDIR);
  }
  // The new bytes reach the disk before they replace an old file, so that a power cut
  // leaves the old file or the new one. A new file risks nothing of the user's, and the
  // wait would be most of a generation run's time (a few milliseconds per file).
  const bool replacing = found;

  fs::path temporary;
  const int fd = CreateTemporary(target, temporary);
  if (fd < 0) return fail("create", errno);
  int error = WriteAll(fd, bytes);
  const char* step = "write";
  if (error == 0 && replacing && ::fsync(fd) != 0) {
    error = errno;
    step = "flush";
  }
  if (::close(fd) != 0 && error == 0) {
    error = errno;
    step = "close";
  }
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) {
    error = errno;
    step = "rename";
  }
  if (error != 0) {
    ::unlink(temporary.c_str());
    return fail(step, error);
  }
  return FileStatus::Success();
}

std::optional<std::string> HostFileSystem::ReadFile(std::string_view windowsPath) const {
  const auto host = drives_.ToHost(windowsPath);
  if (!host) return std::nullopt;
  return ReadHostFile(host->string());
}

std::optional<std::string> HostFileSystem::ReadHostFile(const std::string& hostPath) const {
  const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string content;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;  // a folder, or a read error
    }
    if (n == 0) break;
    content.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return content;
}

std::string HostFileSystem::CurrentDirectory() const { return drives_.CurrentDirectory(); }

std::string HostFileSystem::HostWorkingDirectory() const {
  std::error_code ec;
  const fs::path cwd = fs::current_path(ec);
  return ec ? std::string() : cwd.string();
}

FileStatus HostFileSystem::WriteHostFile(const std::string& hostPath, std::string_view bytes) {
  return ReplaceHostFile(hostPath, bytes);
}

}  // namespace tessel
