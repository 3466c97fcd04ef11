#include "generation/ProjectUpdate.h"

#include <algorithm>
#include <cerrno>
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
  // Any name that is taken counts, a link that points nowhere included: the copy is made
  // as a new file and must never go through a link.
  for (int n = 1; n < 10000 && files.KindOfName(name) != NameKind::Missing; ++n) {
    name = std::string(path) + "." + std::to_string(n) + ".orig";
  }
  return name;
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
  // One look at the name, and a read only where a file is: a new project's files cost one
  // question to the disk each.
  const PathKind kind = files_.Kind(file.path);
  if (kind == PathKind::File) file.onDisk.bytes = files_.ReadFile(file.path);
  file.unreadable = kind == PathKind::File && !file.onDisk.bytes;
  file.folderInTheWay = kind == PathKind::Directory;
  const auto recorded = record_.files.find(file.relative);
  const RecordedFile* entry = recorded == record_.files.end() ? nullptr : &recorded->second;
  if (entry && entry->offered) {
    file.onDisk.newFileThere = files_.Kind(file.path + ".new") != PathKind::Missing;
  }
  if (entry) file.oldBase = LastWritten(*entry, file.onDisk);
  file.plan = PlanFile(entry, file.onDisk, bytes, &file.engineFailure);
  if (file.plan.action == FileAction::Conflict) {
    // A .new is the user's too once they touched it: anything but the text Tessel2 last
    // wrote there (as the record says) is kept before it is replaced.
    const std::string newPath = file.path + ".new";
    switch (files_.KindOfName(newPath)) {
      case NameKind::Missing:
        break;
      case NameKind::RegularFile: {
        std::optional<std::string> there = files_.ReadFile(newPath);
        if (!entry || !entry->offered || there != entry->offered) {
          file.touchedNew = std::move(there).value_or("");
        }
        break;
      }
      case NameKind::Other:
        file.newNotAFile = true;
        break;
    }
  }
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
    return FileStatus::Refused(FileOperation::Read, file.path, FileFault::Unreadable);
  }
  FileStatus status;
  switch (file.plan.action) {
    case FileAction::Unchanged:
      break;
    case FileAction::Conflict:
      // A .new holds generated text only; an earlier one is replaced, after a copy of it
      // when the user changed it.
      file.sideFile = file.path + ".new";
      if (file.newNotAFile) {
        status =
            FileStatus::Refused(FileOperation::Write, file.sideFile, FileFault::NotRegularFile);
        break;
      }
      if (file.touchedNew) {
        file.newBackup = BackupName(files_, file.sideFile);
        status = files_.CreateNewFile(file.newBackup, *file.touchedNew);
        if (!status) break;
      }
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
  // A folder in the file's place fails the write with the system's reason; where nothing
  // is written (the dry run's planner), it fails all the same, as the run would.
  if (status && file.folderInTheWay) {
    status = FileStatus::SystemError(FileOperation::Write, file.path, {}, EISDIR);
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
  // The record is the program's own file: never written through a link.
  if (files_.KindOfName(RecordFilePath(root_)) == NameKind::Other) {
    return FileStatus::Refused(FileOperation::Write, RecordFilePath(root_),
                               FileFault::NotRegularFile);
  }
  std::string bytes = SerializeRecord(record_);
  FileStatus status = WriteProjectRecord(files_, root_, record_);
  if (status) savedBytes_ = std::move(bytes);
  return status;
}

}  // namespace tessel
