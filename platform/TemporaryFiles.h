// The temporary files of replacing writes (ReplaceHostFile): their names, which carry the
// writing process's PID; the table of those that exist right now, which a handler of
// SIGINT, SIGTERM and SIGHUP removes before the program ends; and the removal of the ones a
// killed run left behind.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tessel {

// The name of the temporary file number `n` of process `pid` for the file named
// `targetName`, in the same folder: ".<targetName>.tessel-<pid>-<n>.tmp".
std::string TemporaryFileName(std::string_view targetName, pid_t pid, unsigned n);

// The PID in the name of a temporary file (as TemporaryFileName makes them); nullopt when
// `fileName` is no such name.
std::optional<pid_t> TemporaryFileOwner(std::string_view fileName);

// Removes from `folder` the temporary files whose process no longer runs: a run that was
// killed (SIGKILL, a power cut) could not remove its own. Files of running processes, of
// this one and of other users' processes stay; errors are ignored, as nothing depends on
// the removal.
void RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

// Registers the path of a temporary file, for the life of the object, in the fixed table
// that the signal handlers read. Register before the file is made and end the
// registration after it was renamed or removed, so that the handler never misses it.
class TemporaryFileRegistration {
 public:
  TemporaryFileRegistration() = default;
  ~TemporaryFileRegistration() { Release(); }
  TemporaryFileRegistration(const TemporaryFileRegistration&) = delete;
  TemporaryFileRegistration& operator=(const TemporaryFileRegistration&) = delete;

  // Registers `path` in place of the path registered before. False when the table is
  // full or the path too long for it: the file is then not removed on a signal.
  bool Register(const std::filesystem::path& path);
  void Release();

 private:
  int slot_ = -1;
};

// Makes SIGINT, SIGTERM and SIGHUP remove the registered temporary files and then end the
// program as the signal would have without the handler (same signal, same status). A
// signal that is ignored when this is called (nohup, say) stays ignored.
void InstallTemporaryFileCleanup();

// How many temporary files may be registered at once; one per thread that writes.
inline constexpr std::size_t kTemporaryFileSlots = 16;

}  // namespace tessel
