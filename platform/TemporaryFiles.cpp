#include "platform/TemporaryFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace tessel {
namespace {

constexpr std::string_view kMarker = ".tessel-";
constexpr std::string_view kSuffix = ".tmp";

// The table that the signal handler reads: it may only look at lock-free atomics and
// fixed buffers, never at anything that allocates or locks.
enum SlotState : int { kFree, kFilling, kArmed };
struct Slot {
  std::atomic<int> state{kFree};
  char path[PATH_MAX];
};
static_assert(std::atomic<int>::is_always_lock_free);
std::array<Slot, kTemporaryFileSlots> slots;

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

extern "C" void RemoveTemporaryFilesAndStop(int signal) {
  for (Slot& slot : slots) {
    if (slot.state.load() == kArmed) ::unlink(slot.path);
  }
  // The handler was reset to the default on entry (SA_RESETHAND), and the signal stays
  // blocked until the handler returns: then it ends the program as it would have.
  ::raise(signal);
}

}  // namespace

std::string TemporaryFileName(std::string_view targetName, pid_t pid, unsigned n) {
  return "." + std::string(targetName) + std::string(kMarker) + std::to_string(pid) + "-" +
         std::to_string(n) + std::string(kSuffix);
}

std::optional<pid_t> TemporaryFileOwner(std::string_view name) {
  if (name.size() < 2 || name[0] != '.' || !name.ends_with(kSuffix)) return std::nullopt;
  name.remove_suffix(kSuffix.size());
  // The target's own name may hold ".tessel-" as well: the last one is the marker.
  const std::size_t marker = name.rfind(kMarker);
  if (marker == std::string_view::npos || marker == 0) return std::nullopt;
  const std::string_view numbers = name.substr(marker + kMarker.size());
  const std::size_t dash = numbers.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const std::string_view pid = numbers.substr(0, dash);
  if (!AllDigits(pid) || !AllDigits(numbers.substr(dash + 1)) || pid.size() > 9) {
    return std::nullopt;
  }
  pid_t value = 0;
  for (char c : pid) value = value * 10 + (c - '0');
  if (value <= 0) return std::nullopt;
  return value;
}

void RemoveStaleTemporaryFiles(const std::filesystem::path& folder) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  const pid_t self = ::getpid();
  const uid_t user = ::geteuid();
  while (const dirent* entry = ::readdir(dir)) {
    const auto owner = TemporaryFileOwner(entry->d_name);
    // kill(pid, 0) tests whether the process exists; EPERM means it does, as another
    // user's. A PID taken again by a new process keeps the file until that one ends.
    if (!owner || *owner == self || ::kill(*owner, 0) == 0 || errno != ESRCH) continue;
    // Only regular files of this user: the name alone proves nothing.
    struct stat info;
    if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode) || info.st_uid != user) {
      continue;
    }
    ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

bool TemporaryFileRegistration::Register(const std::filesystem::path& path) {
  Release();
  const std::string& text = path.native();
  if (text.size() >= PATH_MAX) return false;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    int expected = kFree;
    if (!slots[i].state.compare_exchange_strong(expected, kFilling)) continue;
    std::memcpy(slots[i].path, text.c_str(), text.size() + 1);
    slots[i].state.store(kArmed);
    slot_ = static_cast<int>(i);
    return true;
  }
  return false;
}

void TemporaryFileRegistration::Release() {
  if (slot_ < 0) return;
  slots[static_cast<std::size_t>(slot_)].state.store(kFree);
  slot_ = -1;
}

void InstallTemporaryFileCleanup() {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction old {};
    if (::sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = RemoveTemporaryFilesAndStop;
    sigemptyset(&action.sa_mask);
    // Every signal of the three waits while one of them removes the files.
    for (const int other : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&action.sa_mask, other);
    action.sa_flags = SA_RESETHAND;
    ::sigaction(signal, &action, nullptr);
  }
}

}  // namespace tessel
