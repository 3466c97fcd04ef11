#include <gtest/gtest.h>

#include "platform/WineCase.h"

namespace tessel {
namespace {

TEST(WineCaseTest, MatchesNamesAsWineDoes) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"Users", "USERS", true},
      {"Ｕｓｅｒｓ", "ＵＳＥＲＳ", true},  // full-width letters
      {"Ｑｘ５３０", "ＱＸ５３０", true},
      {"Qx530", "Ｑｘ５３０", false},  // a full-width letter is not its ASCII twin
      {"éàüÿ", "ÉÀÜŸ", true},
      {"αβγ ΑΒΓ", "ΑΒΓ αβγ", true},
      {"привет", "ПРИВЕТ", true},
      {"ɐ", "Ɐ", true},  // two bytes in UTF-8 against three
      // Mappings that do not map back are not Wine's: long s, dotless i, micro sign,
      // final sigma, Kelvin sign, title-case digraphs, sharp s.
      {"ſ", "S", false},
      {"ı", "I", false},
      {"µ", "Μ", false},
      {"ς", "Σ", false},
      {"\u212A", "k", false},  // Kelvin sign
      {"ǅ", "ǆ", false},
      {"ß", "SS", false},
      // Beyond the BMP a character is two UTF-16 units, which Wine does not map.
      {"𐐨", "𐐀", false},
      // Bytes that are not UTF-8 match only themselves.
      {"a\xff", "A\xff", true},
      {"\xff", "\xfe", false},
      {"\xc3", "\xc3\xa9", false},
      {"", "", true},
      {"a", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WineEqualsIgnoreCase(c.a, c.b), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(WineFoldCase(c.a) == WineFoldCase(c.b), c.same) << c.a << " / " << c.b;
  }
}

TEST(WineCaseTest, FoldsToUpperCaseAndKeepsEverythingElse) {
  EXPECT_EQ(WineFoldCase("Software\\ｑｘ５３０ ünd 表示 \xff"),
            "SOFTWARE\\ＱＸ５３０ ÜND 表示 \xff");
  EXPECT_EQ(WineUpperCase(U'ÿ'), U'Ÿ');
  EXPECT_EQ(WineUpperCase(U'Ÿ'), U'Ÿ');
  EXPECT_EQ(WineUpperCase(U'ā'), U'Ā');  // a run of every second code point
  EXPECT_EQ(WineUpperCase(U'Ā'), U'Ā');
}

}  // namespace
}  // namespace tessel
