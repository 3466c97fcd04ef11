#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "model/ListSyntax.h"

namespace tessel {
namespace {

using ::testing::ElementsAreArray;

// The three places that read ';' lists (the HEW option lines and the detail settings'
// rows keep empty entries, the Visual Studio library attributes drop them) share this
// splitter: these rows pin what each of them did before it was shared.
TEST(ListSyntaxTest, SplitsListsAsEachReaderExpects) {
  struct Case {
    std::string_view list;
    std::vector<std::string_view> kept;
    std::vector<std::string_view> dropped;
  };
  const Case cases[] = {
      {"", {}, {}},
      {"a", {"a"}, {"a"}},
      {"a;b", {"a", "b"}, {"a", "b"}},
      {"a;", {"a"}, {"a"}},                  // a closing ';' opens no entry
      {";", {""}, {}},                       // a lone ';' is one empty entry
      {"a;;b", {"a", "", "b"}, {"a", "b"}},  // an empty middle entry
      {";a", {"", "a"}, {"a"}},
      {" a ; b", {" a ", " b"}, {" a ", " b"}},  // spaces are kept as typed
      {"C:\\ソフト;表", {"C:\\ソフト", "表"}, {"C:\\ソフト", "表"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    EXPECT_THAT(SplitList(c.list), ElementsAreArray(c.kept));
    EXPECT_THAT(SplitList(c.list, EmptyEntries::Drop), ElementsAreArray(c.dropped));
  }
}

TEST(ListSyntaxTest, SectionPlacementsNeedAnAddressInParentheses) {
  const auto placements = ParseSections("P,C(00001000)|B(20000000)|nothing|)x(1)|R(2)junk|");
  ASSERT_EQ(placements.size(), 4u);
  EXPECT_EQ(placements[0].names, "P,C");
  EXPECT_EQ(placements[0].address, "00001000");
  EXPECT_EQ(placements[1].names, "B");
  EXPECT_EQ(placements[2].names, ")x");  // a ')' before the '(' does not close it
  EXPECT_EQ(placements[2].address, "1");
  EXPECT_EQ(placements[3].address, "2");  // what follows the ')' is not kept
  EXPECT_TRUE(ParseSections("").empty());
  EXPECT_TRUE(ParseSections("B(20").empty());
  EXPECT_EQ(FormatSection("P,C", "00001000"), "P,C(00001000)");
}

}  // namespace
}  // namespace tessel
