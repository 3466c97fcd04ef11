#include "generation/TextDiff.h"

#include <algorithm>

namespace tessel {
namespace {

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace

std::vector<DiffLine> UnifiedDiff(std::string_view oldText, std::string_view newText, int context) {
  const std::vector<std::string> a = Lines(oldText), b = Lines(newText);
  const std::size_t n = a.size(), m = b.size();
  // The longest common subsequence, from the ends (project files are small).
  std::vector<std::vector<int>> lcs(n + 1, std::vector<int>(m + 1, 0));
  for (std::size_t i = n; i-- > 0;) {
    for (std::size_t j = m; j-- > 0;) {
      lcs[i][j] = a[i] == b[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    }
  }
  struct Step {
    char kind;
    std::size_t oldLine, newLine;  // 0-based positions before the step
  };
  std::vector<Step> steps;
  std::size_t i = 0, j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && a[i] == b[j]) {
      steps.push_back({' ', i++, j++});
    } else if (i < n && (j == m || lcs[i + 1][j] >= lcs[i][j + 1])) {
      steps.push_back({'-', i++, j});  // removals before additions, as diff prints them
    } else {
      steps.push_back({'+', i, j++});
    }
  }

  std::vector<DiffLine> out;
  const auto ctx = static_cast<std::size_t>(std::max(context, 0));
  std::size_t k = 0;
  while (k < steps.size()) {
    if (steps[k].kind == ' ') {
      ++k;
      continue;
    }
    // A hunk: from `context` lines before this change to `context` after the last change
    // that is no further than 2 * context unchanged lines from the one before it.
    const std::size_t begin = k >= ctx ? k - ctx : 0;
    std::size_t last = k;
    for (std::size_t s = k + 1; s < steps.size(); ++s) {
      if (steps[s].kind != ' ') {
        if (s - last - 1 > 2 * ctx) break;
        last = s;
      }
    }
    const std::size_t end = std::min(steps.size(), last + 1 + ctx);
    std::size_t oldCount = 0, newCount = 0;
    for (std::size_t s = begin; s < end; ++s) {
      oldCount += steps[s].kind != '+';
      newCount += steps[s].kind != '-';
    }
    const std::size_t oldStart = steps[begin].oldLine + (oldCount ? 1 : 0);
    const std::size_t newStart = steps[begin].newLine + (newCount ? 1 : 0);
    out.push_back({'@', "@@ -" + std::to_string(oldStart) + "," + std::to_string(oldCount) + " +" +
                            std::to_string(newStart) + "," + std::to_string(newCount) + " @@"});
    for (std::size_t s = begin; s < end; ++s) {
      const Step& step = steps[s];
      out.push_back({step.kind, step.kind == '+' ? b[step.newLine] : a[step.oldLine]});
    }
    k = end;
  }
  return out;
}

}  // namespace tessel
