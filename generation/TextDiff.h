// A line-by-line unified difference between two texts, for showing what a run would change
// in a file before it writes it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessel {

struct DiffLine {
  // ' ' the same in both, '-' only in the old text, '+' only in the new, '@' a hunk header,
  // '!' a message in place of the difference (the engine could not be loaded)
  char kind;
  std::string text;  // the line without its line break; the header for '@'
  friend bool operator==(const DiffLine&, const DiffLine&) = default;
};

// The lines that differ between `oldText` and `newText` (split at "\n", a "\r" before it
// kept out of the line), each hunk with up to `context` unchanged lines around it and a
// header "@@ -a,b +c,d @@". Empty when the texts have the same lines. Made by libgit2's
// diff (loaded on first use), in time and memory that grow with the texts' length, not
// with its square.
// What the difference shows when the engine could not make it.
inline constexpr const char* kDifferenceFailedMessage = "差分を作成できませんでした！";

std::vector<DiffLine> UnifiedDiff(std::string_view oldText, std::string_view newText,
                                  int context = 3);

}  // namespace tessel
