#include "generation/TextDiff.h"

#include <algorithm>

#include "generation/MergeEngine.h"

namespace tessel {
namespace {

// The text with each line ended by a plain "\n": a "\r" before a line break (or at the
// end) is no part of the line, and a last line without a break is one like the others.
std::string NormalizedLines(std::string_view text) {
  std::string lines;
  lines.reserve(text.size() + 1);
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.append(line);
    lines += '\n';
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

int OnHunk(const git_diff_delta*, const git_diff_hunk* hunk, void* payload) {
  auto& out = *static_cast<std::vector<DiffLine>*>(payload);
  out.push_back({'@', "@@ -" + std::to_string(hunk->old_start) + "," +
                          std::to_string(hunk->old_lines) + " +" + std::to_string(hunk->new_start) +
                          "," + std::to_string(hunk->new_lines) + " @@"});
  return 0;
}

int OnLine(const git_diff_delta*, const git_diff_hunk*, const git_diff_line* line, void* payload) {
  auto& out = *static_cast<std::vector<DiffLine>*>(payload);
  const char kind = line->origin;
  if (kind != GIT_DIFF_LINE_CONTEXT && kind != GIT_DIFF_LINE_ADDITION &&
      kind != GIT_DIFF_LINE_DELETION) {
    return 0;  // every line ends with "\n", so no "no newline at end of file" marks
  }
  std::string_view text(line->content, line->content_len);
  if (text.ends_with('\n')) text.remove_suffix(1);
  out.push_back({kind, std::string(text)});
  return 0;
}

}  // namespace

std::vector<DiffLine> UnifiedDiff(std::string_view oldText, std::string_view newText, int context) {
  const std::string a = NormalizedLines(oldText), b = NormalizedLines(newText);
  if (a == b) return {};
  std::string reason;
  const Libgit2* git = LoadMergeEngine(&reason);
  if (git == nullptr) return {{'!', std::string(kMergeEngineMissingMessage) + "\n" + reason}};
  // What GIT_DIFF_OPTIONS_INIT sets, field by field (its short brace list leaves the rest
  // to zero, which compilers warn about).
  git_diff_options options{};
  options.version = GIT_DIFF_OPTIONS_VERSION;
  options.ignore_submodules = GIT_SUBMODULE_IGNORE_UNSPECIFIED;
  options.context_lines = static_cast<std::uint32_t>(std::max(context, 0));
  options.interhunk_lines = 0;
  // Compared as text whatever bytes the lines hold (libgit2 would call a file with a NUL
  // byte binary and show no lines).
  options.flags = GIT_DIFF_FORCE_TEXT;
  std::vector<DiffLine> out;
  if (git->diffBuffers(a.data(), a.size(), nullptr, b.data(), b.size(), nullptr, &options, nullptr,
                       nullptr, OnHunk, OnLine, &out) != 0) {
    return {{'!', kDifferenceFailedMessage}};  // out of memory
  }
  return out;
}

}  // namespace tessel
