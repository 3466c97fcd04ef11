#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "generation/TextDiff.h"

namespace tessel {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(TextDiffTest, SameLinesGiveNoHunkWhateverTheLineBreaks) {
  EXPECT_THAT(UnifiedDiff("", ""), IsEmpty());
  EXPECT_THAT(UnifiedDiff("a\r\nb\r\n", "a\nb\n"), IsEmpty());
}

TEST(TextDiffTest, MarksRemovedAndAddedLinesWithTheirContext) {
  EXPECT_THAT(UnifiedDiff("a\nb\nc\n", "a\nB\nc\nd\n", 1),
              ElementsAre(DiffLine{'@', "@@ -1,3 +1,4 @@"}, DiffLine{' ', "a"}, DiffLine{'-', "b"},
                          DiffLine{'+', "B"}, DiffLine{' ', "c"}, DiffLine{'+', "d"}));
  // A new file: every line added.
  EXPECT_THAT(UnifiedDiff("", "x\ny"), ElementsAre(DiffLine{'@', "@@ -0,0 +1,2 @@"},
                                                   DiffLine{'+', "x"}, DiffLine{'+', "y"}));
}

TEST(TextDiffTest, ChangesFarApartMakeHunksOfTheirOwn) {
  std::string before, after;
  for (int i = 1; i <= 20; ++i) {
    before += std::to_string(i) + "\n";
    after += (i == 2 ? "two" : i == 18 ? "eighteen" : std::to_string(i)) + "\n";
  }
  const std::vector<DiffLine> diff = UnifiedDiff(before, after, 2);
  std::vector<std::string> headers;
  for (const DiffLine& line : diff) {
    if (line.kind == '@') headers.push_back(line.text);
  }
  EXPECT_THAT(headers, ElementsAre("@@ -1,4 +1,4 @@", "@@ -16,5 +16,5 @@"));
  EXPECT_EQ(diff.size(), 2u + 4 + 5 + 2);  // headers, context, one removal + addition each
}

}  // namespace
}  // namespace tessel
