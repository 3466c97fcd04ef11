#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "generation/MergeEngine.h"
#include "generation/TextDiff.h"

namespace tessel {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(TextDiffTest, SameLinesGiveNoHunkWhateverTheLineBreaks) {
  EXPECT_THAT(UnifiedDiff("", ""), IsEmpty());
  EXPECT_THAT(UnifiedDiff("a\r\nb\r\n", "a\nb\n"), IsEmpty());
  EXPECT_THAT(UnifiedDiff("a\nb", "a\r\nb\r\n"), IsEmpty());
  // A changed line of a CR LF file against an LF text: no CR in any line, no mark for the
  // missing last line break.
  EXPECT_THAT(UnifiedDiff("a\r\nb\r\nc", "a\nB\nc\n", 1),
              ElementsAre(DiffLine{'@', "@@ -1,3 +1,3 @@"}, DiffLine{' ', "a"}, DiffLine{'-', "b"},
                          DiffLine{'+', "B"}, DiffLine{' ', "c"}));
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

// The new text again from the old one and the hunks: every context and removed line is
// the old text's line at its place, and the hunks' headers count what they hold.
std::vector<std::string> Patched(const std::vector<std::string>& old,
                                 const std::vector<DiffLine>& diff) {
  std::vector<std::string> out;
  std::size_t next = 0;  // the old line after the last one taken
  for (std::size_t i = 0; i < diff.size();) {
    EXPECT_EQ(diff[i].kind, '@');
    unsigned oldStart = 0, oldCount = 0, newStart = 0, newCount = 0;
    EXPECT_EQ(std::sscanf(diff[i].text.c_str(), "@@ -%u,%u +%u,%u @@", &oldStart, &oldCount,
                          &newStart, &newCount),
              4);
    const std::size_t from = oldCount == 0 ? oldStart : oldStart - 1;
    while (next < from) out.push_back(old.at(next++));
    EXPECT_EQ(out.size(), newCount == 0 ? newStart : newStart - 1);
    for (++i; i < diff.size() && diff[i].kind != '@'; ++i) {
      if (diff[i].kind != '+') {
        EXPECT_EQ(old.at(next), diff[i].text);
        --oldCount;
        ++next;
      }
      if (diff[i].kind != '-') {
        out.push_back(diff[i].text);
        --newCount;
      }
    }
    EXPECT_EQ(oldCount, 0u);
    EXPECT_EQ(newCount, 0u);
  }
  while (next < old.size()) out.push_back(old[next++]);
  return out;
}

TEST(TextDiffTest, TheHunksTurnTheOldTextIntoTheNew) {
  // Texts of few distinct lines (many repeats), changed at random places.
  std::mt19937 random(29);
  for (int round = 0; round < 50; ++round) {
    std::vector<std::string> before, after;
    std::string oldText, newText;
    const int lines = static_cast<int>(random() % 300);
    for (int i = 0; i < lines; ++i) before.push_back(std::to_string(random() % 8));
    for (const std::string& line : before) {
      const unsigned change = random() % 10;
      if (change == 0) continue;                                       // removed
      if (change == 1) after.push_back("new" + line);                  // changed
      if (change == 2) after.push_back(std::to_string(random() % 8));  // inserted before it
      if (change != 1) after.push_back(line);
    }
    for (const std::string& line : before) oldText += line + "\r\n";
    for (const std::string& line : after) newText += line + "\n";
    const int context = static_cast<int>(random() % 4);
    EXPECT_EQ(Patched(before, UnifiedDiff(oldText, newText, context)), after)
        << "round " << round << ", context " << context;
  }
}

// A merge engine that cannot be loaded, as where libgit2 is not installed.
class MissingEngine final : public MergeEngineLoader {
 public:
  const Libgit2* Load(std::string* reason) override {
    *reason = "libgit2.so.1.5: cannot open shared object file";
    return nullptr;
  }
};

TEST(TextDiffTest, WithoutTheEngineTheDifferenceSaysWhy) {
  MissingEngine missing;
  ScopedMergeEngineLoader without(missing);
  EXPECT_THAT(UnifiedDiff("a\n", "a\r\n"), IsEmpty());  // the same lines need no engine
  EXPECT_THAT(UnifiedDiff("a\n", "b\n"),
              ElementsAre(DiffLine{'!', std::string(kMergeEngineMissingMessage) +
                                            "\nlibgit2.so.1.5: cannot open shared object file"}));
}

}  // namespace
}  // namespace tessel
