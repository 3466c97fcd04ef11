#include <gtest/gtest.h>

#include "platform/Codepage.h"

namespace tessel {
namespace {

TEST(Codepage, RoundTripsJapaneseThroughCp932) {
  const std::string text = "出力ディレクトリ C:\\表\\ソ";
  const std::string cp932 = Utf8ToCp932(text);
  // 表 is 0x95 0x5C and ソ is 0x83 0x5C in CP932: their second byte is a backslash.
  EXPECT_NE(cp932.find("\x95\x5C"), std::string::npos);
  EXPECT_NE(cp932.find("\x83\x5C"), std::string::npos);
  EXPECT_EQ(Cp932ToUtf8(cp932), text);
  EXPECT_EQ(Cp932Length(text), cp932.size());
}

TEST(Codepage, ReplacesWhatCp932CannotHold) {
  struct Case {
    std::string utf8;
    std::string repertoire;
    std::string firstMissing;  // what a refusal names
  };
  for (const Case& c : std::vector<Case>{
           {"abc", "abc", ""},
           {"é", "?", "é"},
           {"a😀b𠮷", "a?b?", "😀"},
           {"表\xFF", "表?", "\xFF"},  // an invalid UTF-8 byte
           {"①ｱ", "①ｱ", ""},           // an NEC special character that CP932 has
       }) {
    EXPECT_EQ(ToCp932Repertoire(c.utf8), c.repertoire) << c.utf8;
    EXPECT_EQ(FirstCharacterNotInCp932(c.utf8), c.firstMissing) << c.utf8;
    EXPECT_EQ(Cp932Length(c.utf8), Utf8ToCp932(c.repertoire).size()) << c.utf8;
  }
}

TEST(Codepage, UndecodableCp932BecomesReplacementCharacter) {
  EXPECT_EQ(Cp932ToUtf8("a\x81"), "a\xEF\xBF\xBD");  // lead byte without its trail
  EXPECT_EQ(Cp932ToUtf8("\xA0"
                        "b"),
            "\xEF\xBF\xBD"
            "b");  // a byte CP932 never uses
  // Read strictly, such bytes fail the whole text instead.
  EXPECT_EQ(Cp932ToUtf8Strictly("a\x81"), std::nullopt);
  EXPECT_EQ(Cp932ToUtf8Strictly("\xA0"), std::nullopt);
  EXPECT_EQ(Cp932ToUtf8Strictly("\x95\x5C\xB1"), "表ｱ");
}

TEST(Codepage, FoldsOnlyAsciiLetters) {
  EXPECT_TRUE(EqualsIgnoreAsciiCase("QX530", "qx530"));
  EXPECT_FALSE(EqualsIgnoreAsciiCase("Qx530", "Qx5300"));
  EXPECT_FALSE(EqualsIgnoreAsciiCase("ａ", "Ａ"));  // full-width letters are not folded
  EXPECT_EQ(FindIgnoreAsciiCase("C:\\SDK\\VC\\LIB\\Netstk2.LIB", "netstk2.lib"), 14u);
  EXPECT_EQ(FindIgnoreAsciiCase("abc", "abcd"), std::string::npos);
}

}  // namespace
}  // namespace tessel
