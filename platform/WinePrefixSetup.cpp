#include "platform/WinePrefixSetup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/HostFileSystem.h"
#include "platform/RegistryFileEditor.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;

std::string Why(const std::string& what, const fs::path& path, int error) {
  return what + " " + path.string() + ": " + std::strerror(error);
}

FileStatus MakeDirectory(const fs::path& dir) {
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return FileStatus::Success();
  if (!fs::create_directories(dir, ec) && ec) {
    return FileStatus::Failure(Why("cannot create", dir, ec.value()));
  }
  return FileStatus::Success();
}

FileStatus MakeLink(const fs::path& link, const fs::path& target) {
  std::error_code ec;
  // A link that exists, even one that points nowhere, is the user's choice.
  if (fs::symlink_status(link, ec).type() != fs::file_type::not_found) return FileStatus::Success();
  fs::create_directory_symlink(target, link, ec);
  if (ec) return FileStatus::Failure(Why("cannot create the link", link, ec.value()));
  return FileStatus::Success();
}

}  // namespace

FileStatus PrepareWinePrefix(const fs::path& prefix) {
  for (const fs::path& dir : {prefix, prefix / "drive_c", prefix / "dosdevices"}) {
    if (FileStatus status = MakeDirectory(dir); !status) return status;
  }
  if (FileStatus status = MakeLink(prefix / "dosdevices" / "c:", "../drive_c"); !status) {
    return status;
  }
  return MakeLink(prefix / "dosdevices" / "z:", "/");
}

FileStatus WriteRegistryValues(const fs::path& prefix,
                               const std::vector<RegistryStringValue>& values,
                               std::chrono::system_clock::time_point when) {
  const fs::path file = prefix / "system.reg";
  std::string text;
  std::error_code ec;
  if (fs::exists(file, ec)) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    if (!in || in.bad()) return FileStatus::Failure("cannot read " + file.string());
    text = content.str();
  }
  auto editor = RegistryFileEditor::Open(text);
  if (!editor) {
    return FileStatus::Failure(file.string() +
                               " is not a Wine registry file (its first line is not \"" +
                               std::string(kWineRegistrySignature) + "\")");
  }
  for (const RegistryStringValue& v : values) editor->SetString(v.key, v.name, v.value, when);
  return ReplaceHostFile(file, editor->Text());
}

bool WineServerRunning(const fs::path& prefix) {
  struct stat st {};
  if (::stat(prefix.c_str(), &st) != 0) return false;
  // A running wineserver holds a write lock on /tmp/.wine-<uid>/server-<dev>-<inode>/lock,
  // named after the prefix folder's device and inode numbers in hex. Asking for the lock
  // leaves the server alone, and a lock file left behind by a server that died is free.
  char path[128];
  std::snprintf(path, sizeof path, "/tmp/.wine-%u/server-%llx-%llx/lock",
                static_cast<unsigned>(::getuid()), static_cast<unsigned long long>(st.st_dev),
                static_cast<unsigned long long>(st.st_ino));
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  const bool held = ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
  ::close(fd);
  return held;
}

}  // namespace tessel
