// A file system that plans instead of acting: it answers questions from the file system
// below it, as changed by the steps planned so far, and records each directory it would
// make and each file it would write, touching nothing. The CLI's dry run prints the plan;
// tests use it to see what a run would do.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace tessel {

class PlanningFileSystem final : public FileSystem {
 public:
  // `below` is only read, never changed.
  explicit PlanningFileSystem(const FileSystem& below) : below_(below) {}

  PathKind Kind(std::string_view windowsPath) const override;
  NameKind KindOfName(std::string_view windowsPath) const override;
  // Plans "mkdir DIR". Fails, as the real call does, when something exists at the path or
  // its parent is not a directory.
  FileStatus CreateDirectory(std::string_view windowsPath) override;
  // Plans "write FILE", or "overwrite FILE" when a file exists there. Fails when the path
  // is a directory or its folder does not exist.
  FileStatus WriteFile(std::string_view windowsPath, std::string_view bytes) override;
  // Plans "write FILE". Fails when anything exists there, or as WriteFile does.
  FileStatus CreateNewFile(std::string_view windowsPath, std::string_view bytes) override;
  // A planned file's bytes, or the file below.
  std::optional<std::string> ReadFile(std::string_view windowsPath) const override;
  std::optional<std::string> ReadSmallFile(std::string_view windowsPath,
                                           std::size_t limit) const override;
  std::string CurrentDirectory() const override { return below_.CurrentDirectory(); }
  std::optional<std::string> HostPath(std::string_view windowsPath) const override {
    return below_.HostPath(windowsPath);
  }
  std::string HostWorkingDirectory() const override { return below_.HostWorkingDirectory(); }
  // A planned host file's bytes, or the file below.
  std::optional<std::string> ReadHostFile(const std::string& hostPath, std::size_t limit,
                                          bool* missing) const override;
  // Plans "write FILE", or "overwrite FILE" when a file exists there, with the host path.
  FileStatus WriteHostFile(const std::string& hostPath, std::string_view bytes) override;

  // The planned steps in the order they were asked for: "mkdir DIR", "write FILE",
  // "overwrite FILE", each with the Windows path as given (a closing backslash dropped).
  const std::vector<std::string>& Steps() const { return steps_; }
  // Called with each step as it is planned.
  void OnStep(std::function<void(const std::string&)> listener) { listener_ = std::move(listener); }

 private:
  void Record(std::string step);

  const FileSystem& below_;
  std::set<std::string> directories_;             // folded paths of planned directories
  std::map<std::string, std::string> files_;      // folded path -> planned bytes
  std::map<std::string, std::string> hostFiles_;  // host path -> planned bytes
  std::vector<std::string> steps_;
  std::function<void(const std::string&)> listener_;
};

}  // namespace tessel
