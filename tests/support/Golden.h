// Golden-file comparison: exact bytes, with a readable line diff on mismatch.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tessel::test {

// The path of a file under testdata/.
std::string TestDataPath(std::string_view relative);

// Compares `actual` with the bytes of testdata/<golden>. On mismatch the message shows
// the first differing lines, with CR, LF, tabs and non-ASCII bytes made visible.
::testing::AssertionResult MatchesGolden(std::string_view actual, std::string_view golden);

// Compares two byte strings line by line with the same readable diff.
::testing::AssertionResult SameBytes(std::string_view actual, std::string_view expected);

}  // namespace tessel::test
