// What a regeneration does with one file, decided from the record, the file on disk and
// the new text alone. Nothing here reads or writes a file, so a planner that only shows
// what would happen (the CLI's dry run) decides exactly as the run that then writes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "generation/ProjectRecord.h"

namespace tessel {

enum class FileAction {
  Write,      // no file there: the new text is written
  Unchanged,  // the file already holds what it would get: nothing is written
  Overwrite,  // the file is what Tessel2 last wrote: the new text replaces it
  Merge,      // the user changed it: the merge of both changes replaces it
  Conflict,   // the user's changes and the new text meet: the file stays, the new text
              // goes beside it as <file>.new
  Backup,     // no record of what Tessel2 wrote: the new text replaces it and the old
              // content is kept as <file>.orig
};

// The word for an action in the CLI's dry run ("write", "unchanged", ...).
std::string_view ActionWord(FileAction action);

struct FilePlan {
  FileAction action = FileAction::Write;
  // What the file holds afterwards (Write, Overwrite, Merge, Backup), or what goes to
  // <file>.new (Conflict); empty for Unchanged.
  std::string text;
  // What the record holds for the file afterwards: the new text, except after a conflict,
  // which keeps the old base so that the user's edits stay edits in the next run.
  std::optional<std::string> base;
};

// Decides for a file whose new text is `newText`, in the state `onDisk`, of which the
// record knows `recorded` (nullptr: nothing). Merges only when the user changed the file
// and the generator's text changed too. When the merge engine cannot be loaded, the file
// is planned as a conflict and *engineFailure says why (the run then stops).
FilePlan PlanFile(const RecordedFile* recorded, const OnDisk& onDisk, const std::string& newText,
                  std::string* engineFailure = nullptr);

}  // namespace tessel
