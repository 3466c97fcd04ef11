#include "generation/FilePlan.h"

#include "generation/ThreeWayMerge.h"

namespace tessel {

std::string_view ActionWord(FileAction action) {
  switch (action) {
    case FileAction::Write:
      return "write";
    case FileAction::Unchanged:
      return "unchanged";
    case FileAction::Overwrite:
      return "overwrite";
    case FileAction::Merge:
      return "merge";
    case FileAction::Conflict:
      return "conflict";
    case FileAction::Backup:
      return "backup";
  }
  return "write";
}

FilePlan PlanFile(const RecordedFile* recorded, const OnDisk& state, const std::string& newText,
                  std::string* engineFailure) {
  const std::optional<std::string>& onDisk = state.bytes;
  if (!onDisk) return {FileAction::Write, newText, newText};
  // A file that already holds the new text needs no write, whoever made it so.
  if (*onDisk == newText) return {FileAction::Unchanged, {}, newText};
  const std::optional<std::string> base = recorded ? LastWritten(*recorded, state) : std::nullopt;
  if (!base) return {FileAction::Backup, newText, newText};
  if (*onDisk == *base) return {FileAction::Overwrite, newText, newText};
  // The user's edits against a generator that has nothing new: they stay as they are.
  if (newText == *base) return {FileAction::Unchanged, {}, newText};
  MergeOutcome merged = MergeThreeWays(*base, *onDisk, newText);
  if (!merged.engineFailure.empty() && engineFailure != nullptr) {
    *engineFailure = std::move(merged.engineFailure);
  }
  if (!merged.clean) return {FileAction::Conflict, newText, base};
  if (merged.text == *onDisk) return {FileAction::Unchanged, {}, newText};
  return {FileAction::Merge, std::move(merged.text), newText};
}

}  // namespace tessel
