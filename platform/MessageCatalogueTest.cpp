#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/LocaleText.h"
#include "platform/MessageCatalogue.h"

namespace tessel {
namespace {

// The bytes of a .mo file holding `messages` (original, translation), in the order given
// (gettext's own files sort them; a reader must not rely on it), in either byte order.
std::string MoFile(const std::vector<std::pair<std::string, std::string>>& messages,
                   bool bigEndian = false) {
  std::string out;
  const auto word = [&](std::uint32_t w) {
    for (int i = 0; i < 4; ++i) {
      out += static_cast<char>((w >> (bigEndian ? 8 * (3 - i) : 8 * i)) & 0xFF);
    }
  };
  const auto count = static_cast<std::uint32_t>(messages.size());
  const std::uint32_t originals = 28;
  const std::uint32_t translations = originals + 8 * count;
  std::uint32_t text = translations + 8 * count;
  word(0x950412de);
  word(0);
  word(count);
  word(originals);
  word(translations);
  word(0);  // no hash table
  word(0);
  std::string strings;
  for (bool translated : {false, true}) {
    for (const auto& [original, translation] : messages) {
      const std::string& s = translated ? translation : original;
      word(static_cast<std::uint32_t>(s.size()));
      word(text);
      strings += s;
      strings += '\0';
      text += static_cast<std::uint32_t>(s.size() + 1);
    }
  }
  return out + strings;
}

TEST(MessageCatalogue, TranslatesWhatItHoldsInEitherByteOrderAndCharset) {
  const std::vector<std::pair<std::string, std::string>> utf8 = {
      {"", "Content-Type: text/plain; charset=UTF-8\n"},
      {"File exists", "ファイルが存在します"},
      {std::string("One file\0Many files", 19), std::string("ファイル\0ファイル", 25)},
  };
  for (bool bigEndian : {false, true}) {
    const auto catalogue = MessageCatalogue::Parse(MoFile(utf8, bigEndian));
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(catalogue->Translate("File exists"), "ファイルが存在します");
    EXPECT_EQ(catalogue->Translate("One file"), "ファイル");  // a plural's singular
    EXPECT_EQ(catalogue->Translate("Not there"), std::nullopt);
    EXPECT_EQ(catalogue->Translate(""), std::nullopt);  // the header is no message
  }
  // A catalogue in EUC-JP: its texts come out as UTF-8.
  const auto eucJp = MessageCatalogue::Parse(MoFile({
      {"", "Content-Type: text/plain; charset=EUC-JP\n"},
      {"File exists", "\xA5\xD5\xA5\xA1\xA5\xA4\xA5\xEB"},  // ファイル
  }));
  ASSERT_TRUE(eucJp);
  EXPECT_EQ(eucJp->Translate("File exists"), "ファイル");
}

TEST(MessageCatalogue, RefusesWhatIsNoCatalogueOrPointsOutsideIt) {
  const std::string good = MoFile({{"a", "b"}});
  std::string offsetOutside = good;
  offsetOutside[28 + 8 + 4] = '\x7F';  // the translation's offset, far past the end
  for (const std::string& bytes :
       {std::string(), std::string("not a catalogue at all"), good.substr(0, 30), offsetOutside}) {
    EXPECT_FALSE(MessageCatalogue::Parse(bytes)) << bytes.size();
  }
  EXPECT_TRUE(MessageCatalogue::Parse(good));
}

// The system's reasons, from glibc's own Japanese catalogue (scripts/bootstrap installs
// libc-l10n) whatever the locale the test runs in; an unknown number keeps glibc's words.
TEST(SystemErrorText, IsGlibcsJapaneseWhateverTheLocale) {
  EXPECT_EQ(SystemErrorText(EEXIST), "ファイルが存在します");
  EXPECT_EQ(SystemErrorText(EISDIR), "ディレクトリです");
  EXPECT_EQ(SystemErrorText(99999), std::strerror(99999));
}

}  // namespace
}  // namespace tessel
