#include "platform/WinPath.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/WineCase.h"

namespace tessel {
namespace fs = std::filesystem;

namespace {

// A character that no Windows name holds: a control character or one of `reserved`.
bool RefusedInName(unsigned char c, std::string_view reserved) {
  return c < 0x20 || reserved.find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsDriveLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The components of a Windows path below its drive root, with "." and ".." applied as
// Windows applies them (lexically; ".." at the root stays at the root).
std::vector<std::string> Components(std::string_view rest) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  while (at < rest.size()) {
    std::size_t end = at;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    const std::string_view part = rest.substr(at, end - at);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.emplace_back(part);
    }
    at = end + 1;
  }
  return parts;
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// The first entry of `dir` (sorted by name) that matches `name` without regard to case,
// as Wine matches names (full-width and other letters beyond ASCII included); empty when
// there is none.
std::string FindEntryIgnoringCase(const fs::path& dir, const std::string& name) {
  // Plain readdir: every new folder or file of a run reads its folder once, and a
  // directory_iterator costs twice the system calls and a path per entry.
  std::string best;
  DIR* stream = ::opendir(dir.c_str());
  if (!stream) return best;
  while (const dirent* entry = ::readdir(stream)) {
    const std::string_view entryName = entry->d_name;
    if (entryName == "." || entryName == "..") continue;
    if (WineEqualsIgnoreCase(entryName, name) && (best.empty() || entryName < best)) {
      best = entryName;
    }
  }
  ::closedir(stream);
  return best;
}

// The entry of `dir` named `name`: the exact name when it exists, otherwise the first
// (in directory order sorted by name) that matches without regard to case, as Wine
// looks names up. Empty when there is none.
std::string FindEntry(const fs::path& dir, const std::string& name) {
  return Exists(dir / name) ? name : FindEntryIgnoringCase(dir, name);
}

struct stat* StatOf(const fs::path& path, struct stat& buffer) {
  return ::stat(path.c_str(), &buffer) == 0 ? &buffer : nullptr;
}

}  // namespace

bool NoWindowsPathHolds(std::string_view text) {
  // The name's reserved characters except the drive's colon, and DEL, a control character
  // to the files that hold the path.
  return std::any_of(text.begin(), text.end(), [](char c) {
    return c == '\x7F' || RefusedInName(static_cast<unsigned char>(c), "<>\"|?*");
  });
}

bool WindowsRefusesName(std::string_view windowsPath) {
  while (!windowsPath.empty() && IsSeparator(windowsPath.back())) windowsPath.remove_suffix(1);
  if (windowsPath.size() >= 2 && IsDriveLetter(windowsPath[0]) && windowsPath[1] == ':') {
    windowsPath.remove_prefix(2);
  }
  std::size_t start = windowsPath.size();
  while (start > 0 && !IsSeparator(windowsPath[start - 1])) --start;
  for (unsigned char c : windowsPath.substr(start)) {
    if (RefusedInName(c, "<>:\"|?*")) return true;
  }
  return false;
}

fs::path DefaultWinePrefix() {
  if (const char* prefix = std::getenv("WINEPREFIX"); prefix && *prefix) return prefix;
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".wine";
  if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) {
    return fs::path(user->pw_dir) / ".wine";
  }
  return ".wine";
}

std::string WithBackslashes(std::string_view windowsPath) {
  std::string path(windowsPath);
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

DriveMap::DriveMap(fs::path prefix) : prefix_(std::move(prefix)) {}

// The host folder of drive `letter` (lower case), canonical when it exists; nullopt when
// the drive is not mapped.
static std::optional<fs::path> DriveRoot(const fs::path& prefix, char letter) {
  std::error_code ec;
  const fs::path devices = prefix / "dosdevices";
  if (fs::is_directory(devices, ec)) {
    const fs::path link = devices / (std::string(1, letter) + ":");
    if (!fs::is_directory(link, ec)) return std::nullopt;
    fs::path root = fs::canonical(link, ec);
    if (ec) return std::nullopt;
    return root;
  }
  // A prefix without dosdevices (not yet set up by Wine): Wine's defaults.
  if (letter == 'c') {
    fs::path root = fs::canonical(prefix / "drive_c", ec);
    return ec ? fs::absolute(prefix / "drive_c", ec).lexically_normal() : root;
  }
  if (letter == 'z') return fs::path("/");
  return std::nullopt;
}

std::optional<fs::path> DriveMap::Root(char letter) const {
  KnownRoot& known = roots_[static_cast<std::size_t>(letter - 'a')];
  const fs::path link = prefix_ / "dosdevices" / (std::string(1, letter) + ":");
  char target[4096];
  const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
  if (length < 0 || static_cast<std::size_t>(length) == sizeof target) {
    known = {};
    return DriveRoot(prefix_, letter);
  }
  const std::string_view linkTarget(target, static_cast<std::size_t>(length));
  struct stat rootStatus;
  if (known.known && known.target == linkTarget && StatOf(known.root, rootStatus) &&
      S_ISDIR(rootStatus.st_mode)) {
    return known.root;
  }
  auto root = DriveRoot(prefix_, letter);
  known = root ? KnownRoot{true, std::string(linkTarget), *root} : KnownRoot{};
  return root;
}

std::optional<fs::path> DriveMap::ToHost(std::string_view windowsPath) const {
  if (windowsPath.find('\0') != std::string_view::npos) return std::nullopt;
  char letter = 'z';
  std::string_view rest = windowsPath;
  if (windowsPath.size() >= 2 && IsDriveLetter(windowsPath[0]) && windowsPath[1] == ':') {
    letter = LowerAscii(windowsPath[0]);
    rest = windowsPath.substr(2);
    if (rest.empty() || !IsSeparator(rest[0])) {
      // "C:name" is relative to the working directory when that is on drive C:, and to
      // the drive's root otherwise.
      const std::string cwd = CurrentDirectory();
      const bool onDrive = cwd.size() >= 2 && LowerAscii(cwd[0]) == letter;
      return ToHost((onDrive ? cwd : std::string(1, letter) + ":") + "\\" + std::string(rest));
    }
  } else if (windowsPath.size() >= 2 && IsSeparator(windowsPath[0]) &&
             IsSeparator(windowsPath[1])) {
    return std::nullopt;  // UNC and device paths have no drive to map
  } else if (windowsPath.empty() || !IsSeparator(windowsPath[0])) {
    const std::string cwd = CurrentDirectory();
    if (cwd.empty()) return std::nullopt;
    return ToHost(cwd + "\\" + std::string(windowsPath));
  }

  auto root = Root(letter);
  if (!root) return std::nullopt;
  const std::vector<std::string> parts = Components(rest);
  // Most paths a run asks about exist as spelled, or all but their last name do (the
  // folder or file it is about to make): one look at the whole path, or at its folder and
  // then into it, gives what the walk below would, with far fewer system calls.
  fs::path exact = *root;
  for (const std::string& part : parts) exact /= part;
  if (parts.empty() || Exists(exact)) return exact;
  std::error_code ec;
  if (fs::is_directory(exact.parent_path(), ec)) {
    const std::string last = FindEntryIgnoringCase(exact.parent_path(), parts.back());
    return last.empty() ? exact : exact.parent_path() / last;
  }

  fs::path host = *root;
  bool matching = true;  // once a component is missing, nothing below it can exist
  for (const std::string& part : parts) {
    std::string entry = matching ? FindEntry(host, part) : std::string();
    if (entry.empty()) {
      matching = false;
      entry = part;
    }
    host /= entry;
  }
  return host;
}

std::optional<std::string> DriveMap::ToWindows(const fs::path& hostPath) const {
  std::error_code ec;
  fs::path path = fs::absolute(hostPath, ec);
  if (ec) return std::nullopt;
  path = path.lexically_normal();
  if (!path.has_filename() && path != path.root_path()) path = path.parent_path();

  struct Drive {
    char letter;
    fs::path root;
    bool exists;
    struct stat id;
  };
  std::vector<Drive> drives;
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    if (auto root = Root(letter)) {
      Drive drive{letter, *root, false, {}};
      drive.exists = StatOf(drive.root, drive.id) != nullptr;
      drives.push_back(std::move(drive));
    }
  }

  // Walk up from the path itself: the first folder that is a drive's root (by name, or
  // by identity when the path reaches it through another name) gives the longest match.
  std::vector<std::string> below;
  for (fs::path at = path;; at = at.parent_path()) {
    struct stat buffer;
    const struct stat* id = StatOf(at, buffer);
    for (const Drive& drive : drives) {
      const bool same = at == drive.root || (id && drive.exists && id->st_dev == drive.id.st_dev &&
                                             id->st_ino == drive.id.st_ino);
      if (!same) continue;
      std::string windows{static_cast<char>(drive.letter - 'a' + 'A'), ':'};
      for (auto it = below.rbegin(); it != below.rend(); ++it) windows += "\\" + *it;
      if (below.empty()) windows += "\\";
      return windows;
    }
    if (at == at.root_path() || !at.has_relative_path()) break;
    below.push_back(at.filename().string());
  }
  return std::nullopt;
}

std::string DriveMap::CurrentDirectory() const {
  std::error_code ec;
  const fs::path cwd = fs::current_path(ec);
  if (ec) return {};
  return ToWindows(cwd).value_or(std::string());
}

}  // namespace tessel
