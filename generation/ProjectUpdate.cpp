#include "generation/ProjectUpdate.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace tessel {
namespace {

bool IsEmpty(const RecordedFile& file) { return !file.base && !file.written && !file.offered; }

}  // namespace

bool WritesFile(FileAction action) {
  return action == FileAction::Write || action == FileAction::Overwrite ||
         action == FileAction::Merge || action == FileAction::Backup;
}

std::string BackupName(const FileSystem& files, std::string_view path) {
  std::string name = std::string(path) + ".orig";
  for (int n = 1; n < 10000 && files.Kind(name) != PathKind::Missing; ++n) {
    name = std::string(path) + "." + std::to_string(n) + ".orig";
  }
  return name;
}

std::optional<std::string> GuidInVcProject(std::string_view bytes) {
  constexpr std::string_view kAttribute = "ProjectGUID=\"";
  const auto at = bytes.find(kAttribute);
  if (at == std::string_view::npos) return std::nullopt;
  const std::string_view guid = bytes.substr(at + kAttribute.size(), 38);
  // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX} followed by the closing quote.
  constexpr std::string_view kForm = "{........-....-....-....-............}\"";
  if (bytes.size() < at + kAttribute.size() + kForm.size()) return std::nullopt;
  const std::string_view candidate = bytes.substr(at + kAttribute.size(), kForm.size());
  for (std::size_t i = 0; i < kForm.size(); ++i) {
    const auto c = static_cast<unsigned char>(candidate[i]);
    if (kForm[i] == '.' ? !std::isxdigit(c) : c != static_cast<unsigned char>(kForm[i])) {
      return std::nullopt;
    }
  }
  return std::string(guid);
}

ProjectUpdate::ProjectUpdate(FileSystem& files, std::string projectRoot)
    : files_(files), root_(std::move(projectRoot)) {
  const auto bytes = files_.ReadFile(RecordFilePath(root_));
  if (!bytes) return;
  recorded_ = ParseRecord(*bytes);
  if (recorded_) record_ = *recorded_;
  savedBytes_ = *bytes;
}

const PlannedFile& ProjectUpdate::Plan(std::string path, std::string bytes) {
  PlannedFile file;
  file.relative = path.size() > root_.size() + 1 && path.starts_with(root_)
                      ? path.substr(root_.size() + 1)
                      : path;
  file.path = std::move(path);
  file.onDisk.bytes = files_.ReadFile(file.path);
  file.unreadable = !file.onDisk.bytes && files_.Kind(file.path) == PathKind::File;
  const auto recorded = record_.files.find(file.relative);
  const RecordedFile* entry = recorded == record_.files.end() ? nullptr : &recorded->second;
  if (entry && entry->offered) {
    file.onDisk.newFileThere = files_.Kind(file.path + ".new") != PathKind::Missing;
  }
  if (entry) file.oldBase = LastWritten(*entry, file.onDisk);
  file.plan = PlanFile(entry, file.onDisk, bytes, &file.engineFailure);
  planned_.push_back(std::move(file));
  return planned_.back();
}

RecordedFile ProjectUpdate::EntryWhileWriting(const PlannedFile& file) const {
  if (WritesFile(file.plan.action)) return {file.oldBase, file.plan.text, file.plan.base, {}};
  // A conflict's .new counts only once it has been written.
  if (file.plan.action == FileAction::Conflict) return {file.oldBase, {}, {}, {}};
  return EntryAfter(file);
}

RecordedFile ProjectUpdate::EntryAfter(const PlannedFile& file) const {
  if (!file.applied && file.plan.action != FileAction::Unchanged) {
    return {file.oldBase, {}, {}, {}};
  }
  if (file.plan.action == FileAction::Conflict) return {file.oldBase, {}, {}, file.plan.text};
  return {file.plan.base, {}, {}, {}};
}

FileStatus ProjectUpdate::Begin() {
  if (std::none_of(planned_.begin(), planned_.end(),
                   [](const PlannedFile& f) { return WritesFile(f.plan.action); })) {
    return FileStatus::Success();
  }
  for (const PlannedFile& file : planned_) record_.files[file.relative] = EntryWhileWriting(file);
  return Save();
}

FileStatus ProjectUpdate::Apply(std::size_t index) {
  PlannedFile& file = planned_.at(index);
  if (file.unreadable) {
    return FileStatus::Failure("cannot read " + file.path + ", so it is not replaced");
  }
  FileStatus status;
  switch (file.plan.action) {
    case FileAction::Unchanged:
      break;
    case FileAction::Conflict:
      // A .new holds generated text only; an earlier one is replaced.
      file.sideFile = file.path + ".new";
      status = files_.WriteFile(file.sideFile, file.plan.text);
      break;
    case FileAction::Backup:
      file.sideFile = BackupName(files_, file.path);
      status = files_.CreateNewFile(file.sideFile, file.onDisk.bytes.value_or(""));
      if (status) status = files_.WriteFile(file.path, file.plan.text);
      break;
    case FileAction::Write:
    case FileAction::Overwrite:
    case FileAction::Merge:
      status = files_.WriteFile(file.path, file.plan.text);
      break;
  }
  file.applied = status.ok;
  return status;
}

FileStatus ProjectUpdate::Finish() {
  std::set<std::string, FoldedPathLess> planned;
  for (const PlannedFile& file : planned_) {
    planned.insert(file.relative);
    const RecordedFile entry = EntryAfter(file);
    if (IsEmpty(entry)) {
      record_.files.erase(file.relative);
    } else {
      record_.files[file.relative] = entry;
    }
  }
  leftBehind_.clear();
  for (auto it = record_.files.begin(); it != record_.files.end();) {
    if (planned.count(it->first)) {
      ++it;
      continue;
    }
    const std::string path = root_ + "\\" + it->first;
    if (files_.Kind(path) != PathKind::File) {
      it = record_.files.erase(it);
      continue;
    }
    RecordedFile& entry = it->second;
    if (entry.written) {
      if (files_.ReadFile(path) == entry.written) entry.base = entry.nextBase;
      entry.written.reset();
      entry.nextBase.reset();
    }
    leftBehind_.push_back(it->first);
    ++it;
  }
  if (!recorded_ && savedBytes_.empty() && record_.files.empty() && record_.guidText.empty()) {
    return FileStatus::Success();  // nothing generated, nothing to remember
  }
  if (SerializeRecord(record_) == savedBytes_) return FileStatus::Success();
  return Save();
}

FileStatus ProjectUpdate::Save() {
  std::string bytes = SerializeRecord(record_);
  FileStatus status = WriteProjectRecord(files_, root_, record_);
  if (status) savedBytes_ = std::move(bytes);
  return status;
}

}  // namespace tessel
