// A file system in memory for tests: Windows paths, compared without regard to case as Wine
// compares them, with a log of every directory made and file written.
#pragma once

#include <cctype>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/WineCase.h"

namespace tessel::test {

class MemoryFileSystem final : public FileSystem {
 public:
  // The error number of a write that FailWritesTo makes fail.
  static constexpr int kInjectedError = EIO;

  MemoryFileSystem() { directories_.insert("C:"); }

  PathKind Kind(std::string_view path) const override {
    const std::string key = Key(path);
    if (directories_.count(key)) return PathKind::Directory;
    if (files_.count(key)) return PathKind::File;
    return PathKind::Missing;
  }

  // Fails as mkdir does, with the system's error number.
  FileStatus CreateDirectory(std::string_view path) override {
    const std::string key = Key(path);
    const auto fail = [path](int error) {
      return FileStatus::SystemError(FileOperation::CreateFolder, std::string(path), {}, error);
    };
    if (Kind(path) != PathKind::Missing) return fail(EEXIST);
    if (const int error = ParentError(key)) return fail(error);
    directories_.insert(key);
    log.push_back("mkdir " + std::string(path));
    return FileStatus::Success();
  }

  // Fails as the real write does, with the system's error number; a path given to
  // FailWritesTo fails with kInjectedError.
  FileStatus WriteFile(std::string_view path, std::string_view bytes) override {
    const std::string key = Key(path);
    const auto fail = [path](int error) {
      return FileStatus::SystemError(FileOperation::Write, std::string(path), {}, error);
    };
    if (failingWrites.count(key)) return fail(kInjectedError);
    if (const int error = ParentError(key)) return fail(error);
    if (directories_.count(key)) return fail(EISDIR);
    files_[key] = std::string(bytes);
    log.push_back("write " + std::string(path));
    return FileStatus::Success();
  }

  FileStatus CreateNewFile(std::string_view path, std::string_view bytes) override {
    if (Kind(path) != PathKind::Missing) {
      return FileStatus::SystemError(FileOperation::Write, std::string(path), {}, EEXIST);
    }
    return WriteFile(path, bytes);
  }

  std::optional<std::string> ReadFile(std::string_view path) const override {
    const auto it = files_.find(Key(path));
    if (it == files_.end()) return std::nullopt;
    return it->second;
  }

  std::string CurrentDirectory() const override { return currentDirectory; }
  // A drive's files lie below /<letter> (C:\a\b is /c/a/b); a path without a drive on none.
  std::optional<std::string> HostPath(std::string_view path) const override {
    if (path.size() < 2 || path[1] != ':') return std::nullopt;
    std::string host = "/" + std::string(1, static_cast<char>(std::tolower(path[0])));
    for (char c : path.substr(2)) host += c == '\\' ? '/' : c;
    if (host.size() > 2 && host.back() == '/') host.pop_back();
    return host;
  }
  std::string HostWorkingDirectory() const override { return hostWorkingDirectory; }
  // The next `busyLocks` attempts find the lock held by another program; later ones get
  // it (no lock object: nothing here is shared with another program).
  LockAttempt TryLockDirectory(std::string_view) override {
    ++lockAttempts;
    if (busyLocks == 0) return {};
    --busyLocks;
    return {nullptr, true};
  }
  int busyLocks = 0;
  int lockAttempts = 0;

  // Host files, by exact path.
  std::optional<std::string> ReadHostFile(const std::string& path, std::size_t limit,
                                          bool* missing) const override {
    const auto it = hostFiles_.find(path);
    if (missing) *missing = it == hostFiles_.end();
    if (it == hostFiles_.end() || it->second.size() > limit) return std::nullopt;
    return it->second;
  }
  FileStatus WriteHostFile(const std::string& path, std::string_view bytes) override {
    if (failingWrites.count(path)) {
      return FileStatus::SystemError(FileOperation::Write, {}, path, kInjectedError);
    }
    hostFiles_[path] = std::string(bytes);
    log.push_back("write " + path);
    return FileStatus::Success();
  }

  // The bytes of a written file (a host file when `path` starts with '/'); empty when
  // there is none.
  std::string Contents(std::string_view path) const {
    if (path.starts_with('/'))
      return ReadHostFile(std::string(path), SIZE_MAX, nullptr).value_or("");
    return ReadFile(path).value_or("");
  }
  // Makes a directory and all its parents, as a test's starting state.
  void AddDirectories(std::string_view path) {
    std::string key = Key(path);
    for (std::size_t at = key.find('\\');; at = key.find('\\', at + 1)) {
      directories_.insert(key.substr(0, at));
      if (at == std::string::npos) break;
    }
  }
  // Removes a file, as the user would.
  void Remove(std::string_view path) { files_.erase(Key(path)); }
  // Writes to this path (a Windows path in any case, or a host path) fail.
  void FailWritesTo(std::string_view path) {
    failingWrites.insert(path.starts_with('/') ? std::string(path) : Key(path));
  }

  std::vector<std::string> log;
  std::string currentDirectory = "C:\\work";
  std::string hostWorkingDirectory = "/work";
  std::set<std::string> failingWrites;

 private:
  static std::string Key(std::string_view path) {
    std::string key = WineFoldCase(path);
    while (key.size() > 2 && key.back() == '\\') key.pop_back();
    return key;
  }
  static std::string Parent(const std::string& key) {
    const auto at = key.rfind('\\');
    return at == std::string::npos ? std::string() : key.substr(0, at);
  }
  // 0 when the folder that holds `key` exists; else the errno a real call gives.
  int ParentError(const std::string& key) const {
    const std::string parent = Parent(key);
    if (directories_.count(parent)) return 0;
    return files_.count(parent) ? ENOTDIR : ENOENT;
  }

  std::set<std::string> directories_;
  std::map<std::string, std::string> files_;
  std::map<std::string, std::string> hostFiles_;
};

}  // namespace tessel::test
