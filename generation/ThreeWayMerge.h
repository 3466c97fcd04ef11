// The three-way merge of a file that the user edited after Tessel2 wrote it, done by
// libgit2's merge engine (git_merge_file) on the bytes as the files hold them. The engine
// is loaded by the first merge (generation/MergeEngine.h).
#pragma once

#include <string>
#include <string_view>

namespace tessel {

struct MergeOutcome {
  // True when the two sides' changes did not touch the same lines; `text` is then the
  // merged file. False for a conflict, and for any failure of the engine (a merge that
  // could not be made must leave the user's file alone just as a conflict does).
  bool clean = false;
  std::string text;
  // Not empty when the engine could not be loaded: why (see kMergeEngineMissingMessage).
  // No merge was made; the caller stops before it touches a file.
  std::string engineFailure;
};

// Merges the changes from `base` to `ours` (the user's) and from `base` to `theirs` (the
// new generated text). Lines end at LF; a CR before it belongs to the line, so CR LF
// files merge line by line in whatever encoding they are written, and a line whose only
// change is its line end counts as changed.
MergeOutcome MergeThreeWays(std::string_view base, std::string_view ours, std::string_view theirs);

}  // namespace tessel
