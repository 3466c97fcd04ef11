#include "generation/ThreeWayMerge.h"

#include <git2.h>

#include <mutex>

namespace tessel {
namespace {

git_merge_file_input Input(std::string_view bytes) {
  git_merge_file_input input = GIT_MERGE_FILE_INPUT_INIT;
  input.ptr = bytes.data();
  input.size = bytes.size();
  return input;
}

// libgit2 allocates through a global allocator that git_libgit2_init sets up; it stays
// set up until the process ends.
bool EngineReady() {
  static std::once_flag once;
  static bool ready = false;
  std::call_once(once, [] { ready = git_libgit2_init() > 0; });
  return ready;
}

}  // namespace

MergeOutcome MergeThreeWays(std::string_view base, std::string_view ours, std::string_view theirs) {
  if (!EngineReady()) return {};
  const git_merge_file_input ancestor = Input(base);
  const git_merge_file_input our = Input(ours);
  const git_merge_file_input their = Input(theirs);
  git_merge_file_options options = GIT_MERGE_FILE_OPTIONS_INIT;
  options.favor = GIT_MERGE_FILE_FAVOR_NORMAL;
  git_merge_file_result result{};
  if (git_merge_file(&result, &ancestor, &our, &their, &options) != 0) {
    git_merge_file_result_free(&result);
    return {};
  }
  MergeOutcome outcome;
  outcome.clean = result.automergeable != 0;
  if (outcome.clean && result.ptr != nullptr) outcome.text.assign(result.ptr, result.len);
  git_merge_file_result_free(&result);
  return outcome;
}

}  // namespace tessel
