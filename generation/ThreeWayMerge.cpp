#include "generation/ThreeWayMerge.h"

#include "generation/MergeEngine.h"

namespace tessel {
namespace {

git_merge_file_input Input(std::string_view bytes) {
  // GIT_MERGE_FILE_INPUT_INIT sets the version alone (the rest zero), as here without a
  // warning for the fields its short brace list leaves out.
  git_merge_file_input input{};
  input.version = GIT_MERGE_FILE_INPUT_VERSION;
  input.ptr = bytes.data();
  input.size = bytes.size();
  return input;
}

}  // namespace

MergeOutcome MergeThreeWays(std::string_view base, std::string_view ours, std::string_view theirs) {
  std::string reason;
  const Libgit2* git = LoadMergeEngine(&reason);
  if (git == nullptr) {
    MergeOutcome failed;
    failed.engineFailure = reason.empty() ? "libgit2" : std::move(reason);
    return failed;
  }
  const git_merge_file_input ancestor = Input(base);
  const git_merge_file_input our = Input(ours);
  const git_merge_file_input their = Input(theirs);
  git_merge_file_options options{};  // as GIT_MERGE_FILE_OPTIONS_INIT: the version, the rest zero
  options.version = GIT_MERGE_FILE_OPTIONS_VERSION;
  options.favor = GIT_MERGE_FILE_FAVOR_NORMAL;
  git_merge_file_result result{};
  if (git->mergeFile(&result, &ancestor, &our, &their, &options) != 0) {
    git->mergeFileResultFree(&result);
    return {};
  }
  MergeOutcome outcome;
  outcome.clean = result.automergeable != 0;
  if (outcome.clean && result.ptr != nullptr) outcome.text.assign(result.ptr, result.len);
  git->mergeFileResultFree(&result);
  return outcome;
}

}  // namespace tessel
