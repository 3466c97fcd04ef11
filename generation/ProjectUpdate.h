// How a generation run writes the files of a project that may already be there. Each file
// is planned first (PlanFile: written, unchanged, replaced, merged, in conflict, or
// replaced with the old content kept), then the plans are carried out. The record
// (.tessel2\record) is saved before the first file is written, with every planned write
// marked as under way, and again after the last: whenever the run is cut short, each file
// and the record agree on what Tessel2 last wrote into it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generation/FilePlan.h"
#include "generation/ProjectRecord.h"
#include "platform/FileSystem.h"

namespace tessel {

struct PlannedFile {
  std::string path;                    // the Windows path of the file
  std::string relative;                // the same below the project root, as the record names it
  OnDisk onDisk;                       // the file (and its .new) before the run
  std::optional<std::string> oldBase;  // what Tessel2 last wrote into it, as the record says
  FilePlan plan;
  // Conflict: <path>.new; Backup: the name the old content was kept under (known once it
  // has been kept).
  std::string sideFile;
  bool unreadable = false;  // a file is there that cannot be read: it is not replaced
  // A folder stands where the file goes: the file cannot be written, and the run (the dry
  // run too) stops at it.
  bool folderInTheWay = false;
  // Conflict: the <path>.new that the user changed since Tessel2 wrote it (or that the
  // record knows nothing of), to be kept before the new text replaces it; and where it
  // was kept, once it has been.
  std::optional<std::string> touchedNew;
  std::string newBackup;
  // Conflict: something that is no regular file stands at <path>.new (a link, a folder):
  // it is never written through, and the run stops at this file.
  bool newNotAFile = false;
  bool applied = false;
  // Not empty when the file needs a merge and the merge engine could not be loaded: why.
  std::string engineFailure;
};

class ProjectUpdate {
 public:
  // Reads the record of the project at `projectRoot`.
  ProjectUpdate(FileSystem& files, std::string projectRoot);

  // The GUID the record holds; empty when none.
  const std::string& Guid() const { return record_.guidText; }
  void SetGuid(std::string guidText) { record_.guidText = std::move(guidText); }

  // Plans the file at `path`, below the project root, to hold `bytes`; reads the file.
  const PlannedFile& Plan(std::string path, std::string bytes);
  const std::vector<PlannedFile>& Planned() const { return planned_; }

  // Saves the record with the planned writes marked as under way. Call after the last
  // Plan and before the first Apply; saves nothing when no file is to be written.
  FileStatus Begin();
  // Carries out the plan of Planned()[index]: writes the file, its .new or its .orig.
  FileStatus Apply(std::size_t index);
  // Saves the record as the run leaves the files (also after a failure), when it changed.
  // Files of the record that this run did not plan are kept in it while they exist.
  FileStatus Finish();

  // The files of the record that this run does not make and that are still there, by
  // their paths below the project root (after Finish).
  const std::vector<std::string>& LeftBehind() const { return leftBehind_; }

 private:
  RecordedFile EntryWhileWriting(const PlannedFile& file) const;
  RecordedFile EntryAfter(const PlannedFile& file) const;
  FileStatus Save();

  FileSystem& files_;
  std::string root_;
  std::optional<ProjectRecord> recorded_;  // as read
  std::string savedBytes_;                 // the record file's bytes as they now are
  ProjectRecord record_;                   // as it is to be saved
  std::vector<PlannedFile> planned_;
  std::vector<std::string> leftBehind_;
};

// Whether the action writes the project file itself.
bool WritesFile(FileAction action);

// The name a file's old content is kept under: <path>.orig, or <path>.N.orig with the
// first N from 1 that names nothing, so an earlier copy is never replaced.
std::string BackupName(const FileSystem& files, std::string_view path);

}  // namespace tessel
