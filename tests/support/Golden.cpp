/*
 * Compares test output with expected bytes and, on a mismatch, builds a gtest failure message that
 * lists the differing lines. SplitKeepingEnds cuts both texts into lines that keep their line
 * ends, so a CRLF against LF difference shows up as a differing line. Visible spells out control
 * and non-ASCII bytes in each line. MatchesGolden reads the expected bytes from testdata through
 * TestDataPath and ReadBytes, then hands the comparison to SameBytes.
 */
#include "tests/support/Golden.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "tests/support/TestPrefix.h"

namespace tessel::test {
namespace {

// Each piece keeps its trailing '\n', and a last piece without one is still a line: "a\nb" gives
// "a\n" and "b", while empty text gives no lines.
std::vector<std::string_view> SplitKeepingEnds(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t lf = text.find('\n', start);
    const std::size_t end = lf == std::string_view::npos ? text.size() : lf + 1;
    lines.push_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

std::string Visible(std::string_view line) {
  std::string out;
  for (unsigned char c : line) {
    if (c == '\r')
      out += "<CR>";
    else if (c == '\n')
      out += "<LF>";
    else if (c == '\t')
      out += "<TAB>";
    else if (c < 0x20 || c >= 0x7F) {
      // "\x", two hex digits and the terminating zero fit in 8 bytes.
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else
      out += static_cast<char>(c);
  }
  return out;
}

}  // namespace

std::string TestDataPath(std::string_view relative) {
  return std::string(TESSEL_TESTDATA_DIR) + "/" + std::string(relative);
}

::testing::AssertionResult SameBytes(std::string_view actual, std::string_view expected) {
  // Equal texts return before any splitting.
  if (actual == expected) return ::testing::AssertionSuccess();
  const auto a = SplitKeepingEnds(actual);
  const auto e = SplitKeepingEnds(expected);
  std::ostringstream diff;
  diff << "actual has " << a.size() << " lines (" << actual.size() << " bytes), expected "
       << e.size() << " lines (" << expected.size() << " bytes)\n";
  int shown = 0;
  for (std::size_t i = 0; i < std::max(a.size(), e.size()) && shown < 8; ++i) {
    const std::string_view al = i < a.size() ? a[i] : std::string_view("<none>");
    const std::string_view el = i < e.size() ? e[i] : std::string_view("<none>");
    if (al == el) continue;
    diff << "line " << i + 1 << ":\n  expected: " << Visible(el) << "\n  actual:   " << Visible(al)
         << "\n";
    ++shown;
  }
  return ::testing::AssertionFailure() << diff.str();
}

::testing::AssertionResult MatchesGolden(std::string_view actual, std::string_view golden) {
  const std::string path = TestDataPath(golden);
  const std::string expected = ReadBytes(path);
  // An unreadable file and an empty file both read as empty, so an empty golden file is refused
  // instead of matching empty output.
  if (expected.empty()) {
    return ::testing::AssertionFailure() << "golden file missing or empty: " << path;
  }
  auto result = SameBytes(actual, expected);
  // Streaming into a failed result appends the golden path after the diff.
  if (!result) result << "(golden file " << path << ")";
  return result;
}

}  // namespace tessel::test
