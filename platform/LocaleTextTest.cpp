#include <gtest/gtest.h>

#include <clocale>

#include "platform/Codepage.h"
#include "platform/LocaleText.h"

namespace tessel {
namespace {

TEST(LocaleText, ConvertsBetweenUtf8AndTheLocalesSet) {
  const LocaleCharset euc("EUC-JP");
  EXPECT_FALSE(euc.IsUtf8());
  // 日本 is C6FC CBDC in EUC-JP; half-width ｱ takes the single-shift byte 8E.
  EXPECT_EQ(euc.FromUtf8("日本 ｱ"), "\xC6\xFC\xCB\xDC \x8E\xB1");
  EXPECT_EQ(euc.ToUtf8("\xC6\xFC\xCB\xDC \x8E\xB1"), "日本 ｱ");
  // What the set cannot hold is replaced, character by character.
  EXPECT_EQ(euc.FromUtf8("a😀b①c"), "a?b?c");
  // Bytes that are not EUC-JP are no text: a lone lead byte, a trail byte alone.
  EXPECT_EQ(euc.ToUtf8("a\xC6"), std::nullopt);
  EXPECT_EQ(euc.ToUtf8("\xFC"), std::nullopt);

  const LocaleCharset utf8("utf8");
  EXPECT_TRUE(utf8.IsUtf8());
  EXPECT_EQ(utf8.FromUtf8("日本😀"), "日本😀");
  EXPECT_EQ(utf8.ToUtf8("日本"), "日本");
  EXPECT_EQ(utf8.ToUtf8(Utf8ToCp932("日本")), std::nullopt);
}

TEST(LocaleText, TheCLocaleIsUtf8AsScriptsExpect) {
  const std::string saved = std::setlocale(LC_CTYPE, nullptr);
  std::setlocale(LC_CTYPE, "C");
  EXPECT_TRUE(LocaleCharset::Current().IsUtf8());
  EXPECT_EQ(LocaleCharset::Current().FromUtf8("日本"), "日本");
  if (std::setlocale(LC_CTYPE, "ja_JP.eucJP")) {
    EXPECT_EQ(LocaleCharset::Current().Name(), "EUC-JP");
  }
  std::setlocale(LC_CTYPE, saved.c_str());
}

TEST(Utf8, TellsWellFormedTextFromTheRest) {
  struct Case {
    std::string bytes;
    bool valid;
    std::string repaired;  // what ToValidUtf8 makes of it
  };
  const std::string bad = "\xEF\xBF\xBD";
  const Case cases[] = {
      {"", true, ""},
      {"abc 日本 😀", true, "abc 日本 😀"},
      {"\xC0\xAF", false, bad + bad},                         // overlong '/'
      {"\xE0\x80\xAF", false, bad + bad + bad},               // overlong, three bytes
      {"\xED\xA0\x80", false, bad + bad + bad},               // a surrogate
      {"\xF4\x90\x80\x80", false, bad + bad + bad + bad},     // past U+10FFFF
      {"a\xE6\x97", false, "a" + bad + bad},                  // cut short
      {"\x93\xFA\x96\x7B", false, bad + bad + bad + "\x7B"},  // 日本 in CP932
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes;
    EXPECT_EQ(ToValidUtf8(c.bytes), c.repaired) << c.bytes;
  }
}

}  // namespace
}  // namespace tessel
