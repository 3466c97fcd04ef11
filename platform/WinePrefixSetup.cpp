#include "platform/WinePrefixSetup.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

#include "platform/HostFileSystem.h"
#include "platform/RegistryFileEditor.h"
#include "platform/WineRegistry.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;

FileStatus MakeDirectory(const fs::path& dir) {
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return FileStatus::Success();
  if (!fs::create_directories(dir, ec) && ec) {
    return FileStatus::SystemError(FileOperation::CreateFolder, {}, dir.string(), ec.value());
  }
  return FileStatus::Success();
}

FileStatus MakeLink(const fs::path& link, const fs::path& target) {
  std::error_code ec;
  // A link that exists, even one that points nowhere, is the user's choice.
  if (fs::symlink_status(link, ec).type() != fs::file_type::not_found) return FileStatus::Success();
  fs::create_directory_symlink(target, link, ec);
  if (ec) return FileStatus::SystemError(FileOperation::CreateLink, {}, link.string(), ec.value());
  return FileStatus::Success();
}

// Whether a process holds a lock on `lockFile`. Asking for the lock leaves its holder
// alone.
bool LockHeld(const fs::path& lockFile) {
  const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  const bool held = ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
  ::close(fd);
  return held;
}

// The folder name in the prefix's file "wineserver" (such as "wine-AbC123"), or nullopt
// when there is no such file or it holds something else.
std::optional<std::string> DebianServerFolderName(const fs::path& prefix) {
  const int fd = ::open((prefix / "wineserver").c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return std::nullopt;
  char buffer[256];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  ::close(fd);
  if (n <= 0 || static_cast<std::size_t>(n) == sizeof buffer) return std::nullopt;
  std::string name(buffer, static_cast<std::size_t>(n));
  while (!name.empty() && (name.back() == '\n' || name.back() == '\r' || name.back() == ' ')) {
    name.pop_back();
  }
  // One plain name: nothing that could lead out of the temporary folder.
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos) {
    return std::nullopt;
  }
  return name;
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

bool NewPrefixIsWin64() {
  const char* arch = std::getenv("WINEARCH");
  return !(arch && std::string_view(arch) == "win32");
}

std::optional<RegistryStringValue> FirstValueNotReadBack(
    std::string_view systemRegText, const std::vector<RegistryStringValue>& values) {
  const WineRegistry registry = WineRegistry::FromText(systemRegText);
  for (const RegistryStringValue& v : values) {
    const auto key = registry.OpenLocalMachineKey(v.key);
    // Room for any value the text can hold: the program's own buffers are checked before.
    const auto value = key ? key->QueryText(v.name, systemRegText.size() + 1) : std::nullopt;
    if (value != v.value) return v;
  }
  return std::nullopt;
}

FileStatus WriteRegistryValues(const fs::path& prefix,
                               const std::vector<RegistryStringValue>& values,
                               std::chrono::system_clock::time_point when,
                               std::vector<std::string>* keysInFile, UserPrompt* wait) {
  const fs::path file = prefix / "system.reg";
  // Held from the read to the rename, so that two registrations at once cannot both read
  // the old file and the second write lose the first one's change. It is taken on the
  // prefix folder, which the rename does not replace, and leaves nothing behind.
  const int folder = ::open(prefix.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) {
    return FileStatus::SystemError(FileOperation::Open, {}, prefix.string(), errno);
  }
  struct FolderLock {
    int fd;
    ~FolderLock() { ::close(fd); }  // closing the descriptor drops the lock
  } lock{folder};
  // Tried without blocking: a registration that finds another one at work says so and
  // waits on the caller's timer, which may give up.
  int lockError = 0;
  const auto tryLock = [folder, &lockError] {
    int locked;
    while ((locked = ::flock(folder, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    lockError = locked == 0 ? 0 : errno;
    return locked == 0 || lockError != EWOULDBLOCK;
  };
  if (!tryLock()) {
    std::string busy = kRegistryBusyMessage;
    busy.replace(busy.find("%s"), 2, prefix.string());
    if (!wait || !wait->Wait(busy, tryLock)) {
      return FileStatus::Content("別の登録が Wine プレフィックス " + prefix.string() +
                                 " のレジストリに書き込み中のため、書き込みませんでした！");
    }
  }
  if (lockError != 0) {
    return FileStatus::SystemError(FileOperation::Lock, {}, prefix.string(), lockError);
  }
  std::string text;
  std::error_code ec;
  const bool exists = fs::exists(file, ec);
  if (exists) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    if (!in || in.bad()) {
      return FileStatus::SystemError(FileOperation::Read, {}, file.string(),
                                     errno != 0 ? errno : EIO);
    }
    text = content.str();
  }
  // An empty file is started anew.
  auto editor = RegistryFileEditor::Open(text, NewPrefixIsWin64());
  if (!editor) {
    return FileStatus::Refused(FileOperation::Read, {}, FileFault::NotRegistryFile, file.string());
  }
  if (keysInFile) keysInFile->clear();
  for (const RegistryStringValue& v : values) {
    editor->SetString(v.key, v.name, v.value, when);
    if (keysInFile) keysInFile->push_back(editor->KeyInFile(v.key));
  }
  // The edit is proven by reading it back as start-up reads the file: in a damaged file
  // (a key written twice, broken continuation lines) a value set in place can still read
  // as something else, and a registration that start-up cannot find is no registration.
  const std::string edited = editor->Text();
  if (const auto unread = FirstValueNotReadBack(edited, values)) {
    return FileStatus::Content(file.string() + " を正しく書き込めませんでした！\n値 " +
                               unread->key + " \"" + unread->name +
                               "\" が、編集したファイルから書いたとおりに読み戻せません（"
                               "ファイルに壊れた行があります）。ファイルは元のままです。");
  }
  return ReplaceHostFile(file, edited);
}

bool WineServerRunning(const fs::path& prefix) {
  struct stat st {};
  if (::stat(prefix.c_str(), &st) != 0) return false;
  char serverFolder[64];
  std::snprintf(serverFolder, sizeof serverFolder, "server-%llx-%llx",
                static_cast<unsigned long long>(st.st_dev),
                static_cast<unsigned long long>(st.st_ino));

  std::vector<fs::path> folders;
  // Debian's, where the session has a runtime folder (desktops with logind).
  folders.push_back(fs::path("/run/user") / std::to_string(::getuid()) / "wine");
  // Debian's: the folder named in the prefix's file "wineserver", under the server's
  // temporary folder, which may not be ours.
  if (const auto name = DebianServerFolderName(prefix)) {
    if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp)
      folders.push_back(fs::path(tmp) / *name);
    folders.push_back(fs::path("/tmp") / *name);
  }
  // Upstream's.
  folders.push_back(fs::path("/tmp") / (".wine-" + std::to_string(::getuid())));

  for (const fs::path& folder : folders) {
    if (LockHeld(folder / serverFolder / "lock")) return true;
  }
  return false;
}

}  // namespace tessel
