// A file system in memory for tests: Windows paths, compared without regard to ASCII case,
// with a log of every directory made and file written.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Codepage.h"
#include "platform/FileSystem.h"

namespace tessel::test {

class MemoryFileSystem final : public FileSystem {
 public:
  MemoryFileSystem() { directories_.insert("c:"); }

  PathKind Kind(std::string_view path) const override {
    const std::string key = Key(path);
    if (directories_.count(key)) return PathKind::Directory;
    if (files_.count(key)) return PathKind::File;
    return PathKind::Missing;
  }

  FileStatus CreateDirectory(std::string_view path) override {
    const std::string key = Key(path);
    if (Kind(path) != PathKind::Missing) return FileStatus::Failure("already exists");
    if (!directories_.count(Parent(key))) return FileStatus::Failure("parent missing");
    directories_.insert(key);
    log.push_back("mkdir " + std::string(path));
    return FileStatus::Success();
  }

  FileStatus WriteFile(std::string_view path, std::string_view bytes) override {
    const std::string key = Key(path);
    if (failingWrites.count(key)) return FileStatus::Failure("injected failure");
    if (!directories_.count(Parent(key))) return FileStatus::Failure("folder missing");
    if (directories_.count(key)) return FileStatus::Failure("is a directory");
    files_[key] = std::string(bytes);
    log.push_back("write " + std::string(path));
    return FileStatus::Success();
  }

  FileStatus CreateNewFile(std::string_view path, std::string_view bytes) override {
    if (Kind(path) != PathKind::Missing) return FileStatus::Failure("already exists");
    return WriteFile(path, bytes);
  }

  std::optional<std::string> ReadFile(std::string_view path) const override {
    const auto it = files_.find(Key(path));
    if (it == files_.end()) return std::nullopt;
    return it->second;
  }

  std::string CurrentDirectory() const override { return currentDirectory; }

  // The bytes of a written file; empty when there is none.
  std::string Contents(std::string_view path) const { return ReadFile(path).value_or(""); }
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
  // Writes to this path (any case) fail.
  void FailWritesTo(std::string_view path) { failingWrites.insert(Key(path)); }

  std::vector<std::string> log;
  std::string currentDirectory = "C:\\work";
  std::set<std::string> failingWrites;

 private:
  static std::string Key(std::string_view path) {
    std::string key;
    for (char c : path) key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    while (key.size() > 2 && key.back() == '\\') key.pop_back();
    return key;
  }
  static std::string Parent(const std::string& key) {
    const auto at = key.rfind('\\');
    return at == std::string::npos ? std::string() : key.substr(0, at);
  }

  std::set<std::string> directories_;
  std::map<std::string, std::string> files_;
};

}  // namespace tessel::test
